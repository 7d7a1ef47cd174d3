// The text a writer makes, appended a piece at a time: kept as UTF-16, or encoded to UTF-8 as
// it comes, so that a document on its way to a file is never held whole in UTF-16 beside the
// cues it is made of (a single cue may be most of a file).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// A plain value; one thread at a time. Appending has std::u16string's names so that a
// writer's helpers serve both a string and this.
class OutputText {
 public:
  enum class Form { Utf16, Utf8 };
  explicit OutputText(Form form = Form::Utf16)
      : form_(form), limit_(form == Form::Utf16 ? std::u16string::npos : kPiece) {}

  // Inline: a writer appends a few units at a time, millions of times.
  void append(std::u16string_view piece) {
    if (pending_.size() + piece.size() < limit_) pending_.append(piece);
    else appendInPieces(piece);
  }
  void append(const char16_t* units, size_t count) { append(std::u16string_view(units, count)); }
  void push_back(char16_t unit) {
    pending_.push_back(unit);
    if (pending_.size() >= limit_) encodePending(false);
  }
  OutputText& operator+=(std::u16string_view piece) {
    append(piece);
    return *this;
  }
  OutputText& operator+=(char16_t unit) {
    push_back(unit);
    return *this;
  }
  // Room for `units` more code units: in UTF-8 form one and a half bytes each.
  void reserve(size_t units);

  // The whole text, the OutputText left empty. takeUtf16 is for the UTF-16 form only; takeUtf8
  // serves both. A pair of surrogates is encoded as one character even when its halves came
  // in two appends; a lone surrogate as utf16ToUtf8 writes it.
  std::u16string takeUtf16();
  std::string takeUtf8();

 private:
  void appendInPieces(std::u16string_view piece);
  // Encodes what is pending, but for a high surrogate at its end unless `all`.
  void encodePending(bool all);

  // The UTF-8 form encodes every this many code units.
  static constexpr size_t kPiece = size_t(16) << 10;
  Form form_;
  size_t limit_;            // pending_ is encoded on reaching this many units (never in UTF-16)
  std::u16string pending_;  // UTF-16 form: the whole text; UTF-8 form: what is not encoded yet
  std::string utf8_;
};

}  // namespace tav
