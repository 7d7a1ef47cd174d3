// The conversion of a run's selected files and folders on worker threads, while the main
// thread finds the folders' files, shows the progress and watches for a request to stop.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/worker_pool.h"

namespace tav {

// The summary line of a folder that could not be listed.
inline constexpr char16_t kFolderUnreadable[] = u"폴더를 열 수 없습니다.";

struct WatchedRun {
  size_t notStarted = 0;  // inputs found but never started, the run being stopped
  int stopSignal = 0;     // the request that stopped the run (platform::stopRequest); 0: none
};

// Converts `inputs` (the selected files, with the plan of them all and free names, as ever),
// then every file a FolderWalk of each of `folders` finds, folder by folder, each with the
// plan of its folder and only under names not yet taken (OutputNaming::OnlyNew). A folder
// that cannot be listed is a failed input of the totals. Once a stop request comes, nothing
// more is started; the conversions in flight finish. Main thread; stop requests must be
// caught (platform::catchStopRequests) for them to be seen.
WatchedRun convertWatched(const InputList& inputs, const std::vector<std::filesystem::path>& folders,
                          SubtitleFormat target, bool dual, RunTotals& totals);

}  // namespace tav
