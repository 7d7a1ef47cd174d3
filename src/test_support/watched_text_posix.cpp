// Page watching with protected pages and a fault handler that opens them one by one.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "test_support/watched_text.h"

namespace tav::test {

namespace {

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
Watch watch;

void onFault(int, siginfo_t* info, void*) {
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

}  // namespace

WatchedText::WatchedText(std::u16string_view text, size_t passes) {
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
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, &watch.previous);
  mprotect(memory, watch.length, PROT_NONE);
  data_ = static_cast<const char16_t*>(memory);
  size_ = text.size();
  watching_ = true;
}

WatchedText::~WatchedText() {
  if (!watching_) return;
  sigaction(SIGSEGV, &watch.previous, nullptr);
  munmap(watch.base, watch.length);
  watch = {};
}

size_t WatchedText::reaches() const { return watching_ ? watch.reaches : 0; }

void WatchedText::resetReaches() {
  if (watching_) watch.reaches = 0;
}

}  // namespace tav::test
