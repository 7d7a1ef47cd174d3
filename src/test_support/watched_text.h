// A text whose reads are counted page by page, for the tests that a scan stays linear: the
// code under test gets a view of it, and every time that code reaches a page of the text it
// has not read lately (more than kOpenPages pages ago), one reach is counted. A scan that goes
// over the text c times makes about c × pages() reaches; one that rescans the rest of the
// text from each of m places makes about m × pages() / 2. The count does not depend on the
// machine or its load.
//
// The pages are protected, and a fault on one of them opens it (closing the oldest open one):
// watched_text_posix.cpp. Where pages cannot be watched (Windows, watched_text_win32.cpp) the
// text is plain memory, nothing is counted and every bound holds. One WatchedText at a time;
// the code under test must only read it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tav::test {

class WatchedText {
 public:
  static constexpr size_t kOpenPages = 4;

  // `passes` is the most the code under test may read the text over (the bound of
  // scannedAtMost); a run that goes on far beyond it (a quadratic scan would take minutes)
  // is stopped at once with a message instead.
  explicit WatchedText(std::u16string_view text, size_t passes = 4);
  ~WatchedText();
  WatchedText(const WatchedText&) = delete;
  WatchedText& operator=(const WatchedText&) = delete;

  std::u16string_view view() const { return {data_, size_}; }
  size_t pages() const { return pageCount_; }
  size_t reaches() const;
  void resetReaches();

  // Success when the text was reached at most `passes` times per page since construction or
  // the last resetReaches (plus the pages that may still be open from before).
  ::testing::AssertionResult scannedAtMost(size_t passes) const {
    if (!watching_ || reaches() <= passes * pageCount_ + kOpenPages) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the text of " << pageCount_ << " pages was reached " << reaches()
                                         << " times, more than " << passes << " passes over it";
  }

 private:
  const char16_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pageCount_ = 0;
  bool watching_ = false;
  std::u16string plain_;  // where pages cannot be watched
};

}  // namespace tav::test
