// A SAMI class name as every cue holds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// A short string value of 16 bytes, where a std::u16string takes 32 in each of a long film's
// cues (a class name is empty for every format but SAMI). Names of up to 7 units (every
// common class: "krcc", "encc", "subttl") are held inline; a longer one in a heap block of its
// own. Copied and moved as a whole, like the string it stands for.
class ClassName {
 public:
  ClassName() noexcept { units_[kTag] = 0; }
  ClassName(std::u16string_view name);  // implicit: cues are made from views and literals
  ClassName(const std::u16string& name) : ClassName(std::u16string_view(name)) {}
  ClassName(const char16_t* name) : ClassName(std::u16string_view(name)) {}
  ClassName(const ClassName& other) : ClassName(other.view()) {}
  ClassName(ClassName&& other) noexcept;
  ClassName& operator=(const ClassName& other);
  ClassName& operator=(ClassName&& other) noexcept;
  ~ClassName();

  std::u16string_view view() const noexcept;
  operator std::u16string_view() const noexcept { return view(); }
  bool empty() const noexcept { return units_[kTag] == 0; }
  friend bool operator==(const ClassName& a, const ClassName& b) { return a.view() == b.view(); }

 private:
  static constexpr size_t kTag = 7;            // units_[kTag]: the inline length, or kOnHeap
  static constexpr char16_t kOnHeap = 0xFFFF;  // units_ then begins with the block's address
  static constexpr size_t kHeader = 4;         // units before a heap block's name: its length

  char16_t* heap() const noexcept;
  void release() noexcept;

  char16_t units_[8];
};

}  // namespace tav
