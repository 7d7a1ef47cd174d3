#include "text/output_text.h"

#include <algorithm>

#include "platform/utf8.h"

namespace tav {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

void OutputText::appendInPieces(std::u16string_view piece) {
  // A piece of any size passes through the pending buffer a part at a time.
  while (!piece.empty()) {
    const size_t take = std::min(piece.size(), limit_ - std::min(limit_, pending_.size()));
    pending_.append(piece.substr(0, take));
    piece.remove_prefix(take);
    if (pending_.size() >= limit_) encodePending(false);
  }
}

void OutputText::reserve(size_t units) {
  if (form_ == Form::Utf16) pending_.reserve(pending_.size() + units);
  // Half as much again: a unit of Korean takes three bytes, and a text that outgrows its
  // storage holds the old and the new at once. Room never written is never touched.
  else utf8_.reserve(utf8_.size() + pending_.size() + units + units / 2);
}

void OutputText::encodePending(bool all) {
  size_t count = pending_.size();
  if (!all && count != 0 && isHighSurrogate(pending_[count - 1])) --count;  // its pair may follow
  // Through a buffer on the stack: growing the text by the worst case (three bytes a unit)
  // would make a text reserved at its exact size reallocate, a copy of all of it.
  char bytes[3 * kPiece];
  const std::u16string_view units(pending_);
  for (size_t pos = 0; pos < count;) {
    size_t end = std::min(count, pos + kPiece);
    if (end < count && isHighSurrogate(units[end - 1])) --end;  // a pair's halves go together
    utf8_.append(bytes, utf16ToUtf8Into(units.substr(pos, end - pos), bytes));
    pos = end;
  }
  pending_.erase(0, count);
}

std::u16string OutputText::takeUtf16() {
  std::u16string out = std::move(pending_);
  pending_.clear();
  return out;
}

std::string OutputText::takeUtf8() {
  if (form_ == Form::Utf16) utf8_.reserve(pending_.size());
  encodePending(true);
  std::u16string().swap(pending_);
  std::string out = std::move(utf8_);
  utf8_.clear();
  return out;
}

}  // namespace tav
