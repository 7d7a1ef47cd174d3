/*
 * Holds a UTF-16 name in 16 bytes. Up to seven units sit inline with the length in units_[7]. A
 * longer name goes in a heap block whose address fills the first units, with the tag set to
 * kOnHeap. Moves hand the block over by zeroing the source's tag, so only the new holder's release
 * frees it.
 */
#include "readers/class_name.h"

#include <cstring>

namespace tav {

// Seven units fit because units_[7] is the tag. A 300-unit name takes a 304-unit block, its first
// four units holding the 64-bit length.
ClassName::ClassName(std::u16string_view name) {
  if (name.size() <= kTag) {
    std::memcpy(units_, name.data(), name.size() * sizeof(char16_t));
    units_[kTag] = char16_t(name.size());
    return;
  }
  // The block holds the length (as 64 bits) and then the name.
  char16_t* block = new char16_t[kHeader + name.size()];
  const uint64_t size = name.size();
  std::memcpy(block, &size, sizeof(size));
  std::memcpy(block + kHeader, name.data(), name.size() * sizeof(char16_t));
  std::memcpy(units_, &block, sizeof(block));
  units_[kTag] = kOnHeap;
}

ClassName::ClassName(ClassName&& other) noexcept {
  std::memcpy(units_, other.units_, sizeof(units_));
  other.units_[kTag] = 0;
}

ClassName& ClassName::operator=(const ClassName& other) {
  // Builds a temporary copy and move-assigns it, which releases the old block.
  if (this != &other) *this = ClassName(other.view());
  return *this;
}

ClassName& ClassName::operator=(ClassName&& other) noexcept {
  if (this != &other) {
    release();
    std::memcpy(units_, other.units_, sizeof(units_));
    other.units_[kTag] = 0;
  }
  return *this;
}

ClassName::~ClassName() { release(); }

std::u16string_view ClassName::view() const noexcept {
  if (units_[kTag] != kOnHeap) return std::u16string_view(units_, units_[kTag]);
  const char16_t* block = heap();
  uint64_t size = 0;
  std::memcpy(&size, block, sizeof(size));
  return std::u16string_view(block + kHeader, size_t(size));
}

char16_t* ClassName::heap() const noexcept {
  char16_t* block = nullptr;
  std::memcpy(&block, units_, sizeof(block));
  return block;
}

void ClassName::release() noexcept {
  // Resetting the tag makes any later release or view see an empty inline name.
  if (units_[kTag] == kOnHeap) delete[] heap();
  units_[kTag] = 0;
}

}  // namespace tav
