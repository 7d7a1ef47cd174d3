// A language as the program names it in output names and SAMI classes: a small value.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// An ISO 639-1 code ("ko", "en", "ja", ...) held inline, or undetermined ("und"). Trivially
// copyable; orders and compares as the bytes of its code, so "en" < "ja" < "ko" < "und".
class Language {
 public:
  // Undetermined.
  constexpr Language() = default;

  // The language of a code of two or three lower-case ASCII letters; anything else
  // (including "" and "und") is undetermined.
  static constexpr Language fromCode(std::string_view code) {
    Language language;
    if (code.size() < 2 || code.size() > 3) return language;
    for (char c : code)
      if (c < 'a' || c > 'z') return language;
    language.code_ = {};
    for (size_t i = 0; i < code.size(); ++i) language.code_[i] = code[i];
    return language;
  }

  constexpr bool determined() const { return code_ != Language().code_; }

  // The code: "und" when undetermined.
  constexpr std::string_view code() const { return std::string_view(code_.data(), code_[2] ? 3 : 2); }

  // The code as an output name segment ("ko"), or empty when undetermined.
  std::u16string segment() const {
    if (!determined()) return {};
    const std::string_view c = code();
    return std::u16string(c.begin(), c.end());
  }

  friend constexpr bool operator==(const Language&, const Language&) = default;
  friend constexpr std::strong_ordering operator<=>(const Language& a, const Language& b) {
    return a.code_ <=> b.code_;
  }

 private:
  std::array<char, 4> code_{'u', 'n', 'd', '\0'};  // zero-padded
};

}  // namespace tav
