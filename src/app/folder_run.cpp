#include "app/folder_run.h"

#include <memory>
#include <mutex>

#include "app/folder_walk.h"
#include "app/progress_line.h"
#include "platform/platform.h"
#include "video/directory_plan.h"

namespace tav {

namespace {

// Inputs queued ahead of the workers: enough to keep them busy, few enough that the walk
// never holds much more than one folder.
constexpr size_t kQueuedInputs = 64;

}  // namespace

WatchedRun convertWatched(const InputList& inputs, const std::vector<std::filesystem::path>& folders,
                          SubtitleFormat target, bool dual, RunTotals& totals) {
  WatchedRun run;
  WorkerPool pool(target, totals, dual);
  ProgressLine line;
  const WorkerPool::Tick tick = [&] {
    if (run.stopSignal == 0 && platform::stopRequest() != 0) {
      run.stopSignal = platform::stopRequest();
      run.notStarted += pool.cancel();
    }
    const WorkerPool::Progress progress = pool.progress();
    size_t failures = 0;
    {
      std::lock_guard<std::mutex> lock(totals.failureMutex);
      failures = totals.failedInputs.size();
    }
    line.show(progress.done, progress.added, failures, platform::pathText(progress.current));
  };

  if (!inputs.empty()) pool.add(inputs, std::make_shared<const DirectoryPlan>(buildDirectoryPlan(pathsOf(inputs))));
  for (const std::filesystem::path& root : folders) {
    FolderWalk walk(root, target);
    for (;;) {
      tick();
      if (run.stopSignal != 0) break;
      std::optional<WalkedFolder> walked = walk.next();
      if (!walked) break;
      if (walked->failure) {
        std::lock_guard<std::mutex> lock(totals.failureMutex);
        totals.failedInputs.push_back(
            {walked->folder, kFolderUnreadable, platform::systemErrorText(walked->failure->code)});
        continue;
      }
      pool.waitForRoom(kQueuedInputs, tick);
      if (run.stopSignal != 0) {
        run.notStarted += walked->inputs.size();
        break;
      }
      auto plan = std::make_shared<const DirectoryPlan>(buildDirectoryPlan(walked->subtitles));
      pool.add(std::move(walked->inputs), std::move(plan), true, OutputNaming::OnlyNew);
    }
    if (run.stopSignal != 0) break;
  }
  pool.finish(tick);
  // A request that came during the last conversions stops nothing, but the run still says so.
  if (run.stopSignal == 0) run.stopSignal = platform::stopRequest();
  return run;
}

}  // namespace tav
