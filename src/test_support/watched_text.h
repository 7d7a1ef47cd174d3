// A text whose reads are counted page by page, for the tests that a scan stays linear: the
// code under test gets a view of it, and every time that code reaches a page of the text it
// has not read lately (more than kOpenPages pages ago), one reach is counted. A scan that goes
// over the text c times makes about c × pages() reaches; one that rescans the rest of the
// text from each of m places makes about m × pages() / 2. The count does not depend on the
// machine or its load.
//
// The pages are protected, and a fault on one of them opens it (closing the oldest open one).
// Where pages cannot be watched (Windows) the text is plain memory, nothing is counted and
// every bound holds. One WatchedText at a time; the code under test must only read it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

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

#ifdef _WIN32

inline WatchedText::WatchedText(std::u16string_view text, size_t) : plain_(text) {
  data_ = plain_.data();
  size_ = plain_.size();
  pageCount_ = 1 + plain_.size() * sizeof(char16_t) / 4096;
}
inline WatchedText::~WatchedText() = default;
inline size_t WatchedText::reaches() const { return 0; }
inline void WatchedText::resetReaches() {}

#else

namespace watched_text_detail {

// The state the fault handler reads: plain values, set before the handler is installed.
struct Watch {
  char* base = nullptr;
  size_t length = 0;  // bytes, a whole number of pages
  size_t page = 0;
  char* open[WatchedText::kOpenPages] = {};
  size_t next = 0;
  size_t reaches = 0;
  size_t stopAt = 0;
  struct sigaction previous {};
};
inline Watch watch;

inline void onFault(int, siginfo_t* info, void*) {
  char* at = static_cast<char*>(info->si_addr);
  if (at < watch.base || at >= watch.base + watch.length) {
    // Not ours: the previous handler (or the default, ending the process) takes it.
    sigaction(SIGSEGV, &watch.previous, nullptr);
    return;  // the faulting read runs again, under it
  }
  if (watch.reaches + 1 > watch.stopAt) {
    static const char message[] =
        "\nWatchedText: the text was read over far more often than its bound allows "
        "(a scan that is not linear); stopped.\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(3);
  }
  ++watch.reaches;
  char* page = watch.base + size_t(at - watch.base) / watch.page * watch.page;
  if (watch.open[watch.next] != nullptr) mprotect(watch.open[watch.next], watch.page, PROT_NONE);
  mprotect(page, watch.page, PROT_READ);
  watch.open[watch.next] = page;
  watch.next = (watch.next + 1) % WatchedText::kOpenPages;
}

}  // namespace watched_text_detail

inline WatchedText::WatchedText(std::u16string_view text, size_t passes) {
  using watched_text_detail::watch;
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const size_t bytes = text.size() * sizeof(char16_t);
  pageCount_ = bytes == 0 ? 1 : (bytes + page - 1) / page;
  void* memory = mmap(nullptr, pageCount_ * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    ADD_FAILURE() << "no memory for a watched text of " << bytes << " bytes";
    plain_ = text;
    data_ = plain_.data();
    size_ = plain_.size();
    return;
  }
  if (bytes != 0) std::memcpy(memory, text.data(), bytes);
  watch = {};
  watch.base = static_cast<char*>(memory);
  watch.length = pageCount_ * page;
  watch.page = page;
  watch.stopAt = 16 * (passes * pageCount_ + kOpenPages);
  struct sigaction action {};
  action.sa_sigaction = watched_text_detail::onFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, &watch.previous);
  mprotect(memory, watch.length, PROT_NONE);
  data_ = static_cast<const char16_t*>(memory);
  size_ = text.size();
  watching_ = true;
}

inline WatchedText::~WatchedText() {
  using watched_text_detail::watch;
  if (!watching_) return;
  sigaction(SIGSEGV, &watch.previous, nullptr);
  munmap(watch.base, watch.length);
  watch = {};
}

inline size_t WatchedText::reaches() const { return watching_ ? watched_text_detail::watch.reaches : 0; }

inline void WatchedText::resetReaches() {
  if (watching_) watched_text_detail::watch.reaches = 0;
}

#endif

}  // namespace tav::test
