// Conversion of a run's inputs on the main thread or on a small pool of worker threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "app/pipeline.h"

namespace tav {

// What the workers share while they run; read by the main thread only after they joined.
struct RunTotals {
  std::atomic<int32_t> successCount{0};
  std::mutex failureMutex;
  // Guarded by failureMutex: each failed input with its message and the system's reason
  // (empty when it gave none), and every file written.
  struct FailedInput {
    std::filesystem::path input;
    std::u16string message;
    std::u16string reason;
    bool operator<(const FailedInput& other) const {
      return std::tie(input, message) < std::tie(other.input, other.message);
    }
  };
  std::vector<FailedInput> failedInputs;
  std::vector<std::filesystem::path> writtenFiles;
  // Guarded by failureMutex: each converted input (counted in successCount) whose account is
  // not empty, in the order they finished. The report counts those that warn apart.
  struct AccountedInput {
    std::filesystem::path input;
    Account account;
    bool operator<(const AccountedInput& other) const { return input < other.input; }
  };
  std::vector<AccountedInput> accountedInputs;
  // Guarded by failureMutex: the inputs of a folder run that wrote nothing because every output
  // of theirs was already there (not counted in successCount).
  std::vector<std::filesystem::path> alreadyThereInputs;
};

// The number of workers for n inputs from the hardware thread count (0: unknown) and the
// values of TAVRINEL_THREADS and BRELLIX_THREADS (nothing: unset or empty). Pure.
uint32_t workerCount(uint32_t n, unsigned hardwareThreads, const std::optional<std::string>& tavrinelThreads,
                     const std::optional<std::string>& brellixThreads);
// The same, reading the machine and the environment.
uint32_t workerCount(uint32_t n);

// Records one result in the totals (thread-safe).
void recordResult(const std::filesystem::path& input, Result<ConvertedFile> result, RunTotals& totals);

// Converts every input, on the calling thread for one input or one worker, otherwise on a
// WorkerPool, as one run (one RunShared); returns when all are done. `dual` as for convertFile.
void convertAll(const InputList& inputs, SubtitleFormat target, const DirectoryPlan& plan, RunTotals& totals,
                bool dual = false);

// A pool that takes inputs while it runs, for a collector converting during its settle wait.
// Workers start as inputs arrive, as many as workerCount gives for all inputs added so far.
// Each input is converted with the plan it was added with. Not copyable; one thread adds.
class WorkerPool {
 public:
  WorkerPool(SubtitleFormat target, RunTotals& totals, bool dual = false);
  ~WorkerPool();  // finish()
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Without `startWorkers`, the inputs wait for finish(), which then converts them on the
  // calling thread unless workers were started before.
  // `naming` as for convertFile.
  void add(InputList inputs, std::shared_ptr<const DirectoryPlan> plan, bool startWorkers = true,
           OutputNaming naming = OutputNaming::FreeName);
  // Returns when every input added is converted; nothing may be added afterwards. When no
  // worker could be started, the calling thread converts them itself.
  void finish();
  // The number of inputs added so far.
  size_t added() const { return added_; }

  // For a caller that watches the run (progress, stop requests) while workers convert: `tick`
  // is called on the calling thread about every tenth of a second while it waits.
  using Tick = std::function<void()>;
  // Waits until fewer than `limit` inputs wait for a worker (or the pool is cancelled), so
  // that a caller adding as it finds inputs never queues many more than the workers take.
  void waitForRoom(size_t limit, const Tick& tick);
  // finish(), watched: waits for the inputs, then for the workers.
  void finish(const Tick& tick);
  // Drops every input no worker has started and takes no more; those in flight finish. The
  // number dropped.
  size_t cancel();

  struct Progress {
    size_t added = 0;               // inputs added
    size_t done = 0;                // inputs converted or failed
    std::filesystem::path current;  // the input a worker started last
  };
  Progress progress();

 private:
  struct Item {
    SubtitleInput input;
    std::shared_ptr<const DirectoryPlan> plan;
    OutputNaming naming = OutputNaming::FreeName;
  };
  void convert(const Item& item);
  // Waits on progressed_ while `waiting()` holds, calling `tick` unlocked every tenth of a second.
  void watch(std::unique_lock<std::mutex>& lock, const std::function<bool()>& waiting, const Tick& tick);
  bool next(Item& item, bool wait);
  void work();

  const SubtitleFormat target_;
  RunTotals& totals_;
  RunShared shared_;
  const bool dual_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable progressed_;  // an input was taken or finished
  std::deque<Item> items_;  // guarded by mutex_
  bool closed_ = false;     // guarded by mutex_
  size_t dropped_ = 0;      // guarded by mutex_
  size_t done_ = 0;         // guarded by mutex_
  std::filesystem::path current_;  // guarded by mutex_
  size_t added_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace tav
