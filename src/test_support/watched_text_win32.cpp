// Windows has no page watching here: the text is plain memory and nothing is counted.
#include "test_support/watched_text.h"

namespace tav::test {

WatchedText::WatchedText(std::u16string_view text, size_t) : plain_(text) {
  data_ = plain_.data();
  size_ = plain_.size();
  pageCount_ = 1 + plain_.size() * sizeof(char16_t) / 4096;
}
WatchedText::~WatchedText() = default;
size_t WatchedText::reaches() const { return 0; }
void WatchedText::resetReaches() {}

}  // namespace tav::test
