/*
 * Runs subtitle conversions on threads fed from one queue and gathers each result into RunTotals
 * under its failure mutex. add() queues items and may start workers; each worker takes items
 * through next() and records them through convert(); finish() closes the queue, converts on the
 * calling thread when no worker was started, and joins. The overloads taking a tick let the main
 * thread wait while being called back at a steady pace, and cancel() drops what is still queued so
 * those waits end. mutex_ guards the queue, counters and current name; ready_ wakes workers,
 * progressed_ wakes watchers.
 */
#include "app/worker_pool.h"

#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "app/failure_messages.h"
#include "platform/platform.h"

namespace tav {

// Hardware threads (4 when unknown) capped at n; a variable that parses to a positive number
// replaces that, still capped at n. Example: n 3, 16 threads, "8" gives 3; "0" or "x" leaves
// min(16, 3) = 3.
uint32_t workerCount(uint32_t n, unsigned hardwareThreads, const std::optional<std::string>& tavrinelThreads,
                     const std::optional<std::string>& brellixThreads) {
  uint64_t c = hardwareThreads == 0 ? 4 : hardwareThreads;
  if (c > n) c = n;
  // A set but unusable TAVRINEL_THREADS still hides BRELLIX_THREADS.
  const std::optional<std::string>& value = tavrinelThreads ? tavrinelThreads : brellixThreads;
  if (value) {
    // strtol: leading blanks and a sign accepted, stops at the first non-digit, saturates.
    const char* begin = value->c_str();
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(begin, &end, 10);
    // " 12abc" reads as 12; "-3", "0" and "abc" leave the default; a saturated value is still
    // capped at n.
    if (end != begin && parsed > 0) c = std::min<uint64_t>(uint64_t(parsed), n);
  }
  // With n of zero the caps give 0, so one is the floor.
  return c == 0 ? 1 : uint32_t(c);
}

uint32_t workerCount(uint32_t n) {
  return workerCount(n, std::thread::hardware_concurrency(), platform::environmentVariable("TAVRINEL_THREADS"),
                     platform::environmentVariable("BRELLIX_THREADS"));
}

// An input whose outputs all existed and that wrote nothing is counted as already there, not as a
// success. A success adds its written files and keeps its account only when it warns or credits
// were cut; a failure keeps the message for its kind and the system's text for its code. Every
// update happens under failureMutex, as workers record at once.
void recordResult(const std::filesystem::path& input, Result<ConvertedFile> result, RunTotals& totals) {
  std::lock_guard<std::mutex> lock(totals.failureMutex);
  if (result && result->written.empty() && !result->alreadyThere.empty()) {
    totals.alreadyThereInputs.push_back(input);
    return;
  }
  if (result) {
    totals.writtenFiles.insert(totals.writtenFiles.end(), result->written.begin(), result->written.end());
    totals.successCount.fetch_add(1);
    const Account& account = result->account;
    if (account.warns() || !account.creditsCut.empty())
      totals.accountedInputs.push_back({input, std::move(result->account)});
    return;
  }
  totals.failedInputs.push_back(
      {input, std::u16string(failureMessage(result.error().kind)), platform::systemErrorText(result.error().code)});
}

void convertAll(const InputList& inputs, SubtitleFormat target, const DirectoryPlan& plan, RunTotals& totals,
                bool dual) {
  // Clamped so that workerCount gets a 32-bit count.
  const uint32_t n = inputs.size() > UINT32_MAX ? UINT32_MAX : uint32_t(inputs.size());
  // One input, or one worker: no thread is started, and finish() converts on this thread.
  const bool onThisThread = n == 1 || workerCount(n) <= 1;
  WorkerPool pool(target, totals, dual);
  // The plan outlives the pool: shared without an owner.
  pool.add(inputs, std::shared_ptr<const DirectoryPlan>(std::shared_ptr<const DirectoryPlan>(), &plan), !onThisThread);
  pool.finish();
}

WorkerPool::WorkerPool(SubtitleFormat target, RunTotals& totals, bool dual)
    : target_(target), totals_(totals), dual_(dual) {}

// Closes and joins, so a pool dropped without finish() still completes the items queued and not
// cancelled.
WorkerPool::~WorkerPool() { finish(); }

void WorkerPool::add(InputList inputs, std::shared_ptr<const DirectoryPlan> plan, bool startWorkers,
                     OutputNaming naming) {
  if (inputs.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (SubtitleInput& input : inputs) items_.push_back({std::move(input), plan, naming});
  }
  // Counts every input ever queued; finish(tick) waits until done_ plus dropped_ reaches it.
  added_ += inputs.size();
  ready_.notify_all();
  if (!startWorkers) return;
  // The wanted count grows with all inputs added so far; threads already running are kept.
  const uint32_t n = added_ > UINT32_MAX ? UINT32_MAX : uint32_t(added_);
  const uint32_t wanted = workerCount(n);
  while (threads_.size() < wanted) {
    try {
      threads_.emplace_back(&WorkerPool::work, this);
    } catch (const std::system_error&) {
      break;  // fewer threads than asked: the ones running share the work
    }
  }
}

bool WorkerPool::next(Item& item, bool wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  // After closing, workers still drain what is queued and stop only at an empty queue.
  if (wait) ready_.wait(lock, [this] { return closed_ || !items_.empty(); });
  if (items_.empty()) return false;
  item = std::move(items_.front());
  items_.pop_front();
  // The latest input taken, reported by progress().
  current_ = item.input.path;
  lock.unlock();
  progressed_.notify_all();
  return true;
}

void WorkerPool::convert(const Item& item) {
  // The conversion runs outside mutex_, with shared_ passed to every item.
  recordResult(item.input.path, convertFile(item.input, target_, *item.plan, shared_, dual_, item.naming), totals_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++done_;
  }
  progressed_.notify_all();
}

void WorkerPool::work() {
  Item item;
  while (next(item, true)) convert(item);
}

void WorkerPool::watch(std::unique_lock<std::mutex>& lock, const std::function<bool()>& waiting, const Tick& tick) {
  // Ticks keep their pace however often the workers report: a batch of quick files must not
  // hold a stop request back.
  constexpr auto kTickEvery = std::chrono::milliseconds(100);
  auto nextTick = std::chrono::steady_clock::now() + kTickEvery;
  while (waiting()) {
    // Any notification can end the wait early; the check below resumes waiting until the deadline,
    // so ticks come every 100 ms, not once per file.
    progressed_.wait_until(lock, nextTick);
    if (std::chrono::steady_clock::now() < nextTick) continue;
    // The tick runs unlocked so that it can call progress() or cancel(), which take mutex_.
    lock.unlock();
    tick();
    lock.lock();
    nextTick = std::chrono::steady_clock::now() + kTickEvery;
  }
}

void WorkerPool::waitForRoom(size_t limit, const Tick& tick) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Waits while the queue holds limit items or more, unless it is closed or there is no worker,
  // since then nothing would drain it.
  watch(
      lock, [&] { return !closed_ && items_.size() >= limit && !threads_.empty(); }, tick);
}

void WorkerPool::finish(const Tick& tick) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Without threads this returns at once, and finish() converts the items here.
    watch(
        lock, [&] { return !threads_.empty() && done_ + dropped_ < added_; }, tick);
  }
  finish();
}

size_t WorkerPool::cancel() {
  size_t count = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    count = items_.size();
    // Adding the dropped items lets done_ plus dropped_ reach added_, so finish(tick) ends;
    // closed_ stops the workers and waitForRoom.
    dropped_ += count;
    items_.clear();
    closed_ = true;
  }
  ready_.notify_all();
  progressed_.notify_all();
  // The queued inputs removed; those already being converted finish and are recorded.
  return count;
}

WorkerPool::Progress WorkerPool::progress() {
  std::lock_guard<std::mutex> lock(mutex_);
  return {added_, done_, current_};
}

void WorkerPool::finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns at once on a second call, or after a cancel with no worker.
    if (closed_ && threads_.empty()) return;
    closed_ = true;
  }
  ready_.notify_all();
  // With no worker, the work is left to us.
  if (threads_.empty()) {
    Item item;
    while (next(item, false)) convert(item);
  }
  // Joined unlocked: each worker leaves once the queue is closed and empty.
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

}  // namespace tav
