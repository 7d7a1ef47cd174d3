// Conversion of a run's inputs on the main thread or on a small pool of worker threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/pipeline.h"

namespace tav {

// What the workers share while they run; read by the main thread only after they joined.
struct RunTotals {
  std::atomic<int32_t> successCount{0};
  std::mutex failureMutex;
  std::vector<std::u16string> failureLines;  // "name: message", guarded by failureMutex
  // For the diagnostics on standard error, guarded by failureMutex too: each failed input with
  // its message, and every file written.
  std::vector<std::pair<std::filesystem::path, std::u16string>> failedInputs;
  std::vector<std::filesystem::path> writtenFiles;
};

// The number of workers for n inputs from the hardware thread count (0: unknown) and the
// values of TAVRINEL_THREADS and BRELLIX_THREADS (nothing: unset or empty). Pure.
uint32_t workerCount(uint32_t n, unsigned hardwareThreads, const std::optional<std::string>& tavrinelThreads,
                     const std::optional<std::string>& brellixThreads);
// The same, reading the machine and the environment.
uint32_t workerCount(uint32_t n);

// Records one result in the totals (thread-safe).
void recordResult(const std::filesystem::path& input, const FileResult& result, RunTotals& totals);

// Converts every input, on the main thread for one input or one worker, otherwise on a pool;
// returns when all are done.
void convertAll(const std::vector<std::filesystem::path>& inputs, TargetFormat target,
                const DirectoryPlan& plan, RunTotals& totals);

}  // namespace tav
