// The collector election between processes started for one selection: one process gathers
// every sibling's paths and converts them all; the others hand theirs over and exit.
// Main thread only, before any worker exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "text/formats.h"

namespace tav {

// The names of one target format's election: only runs converting to the same format merge,
// so a sibling is never converted to another selection's format. Runs with --dual ("_dual"
// after the format) merge only among themselves. "Brellix" is the program's earlier name: the
// names stay so that the lock and queue names other tools and older installs know still hold.
struct CollectorNames {
  std::u16string collectorLock;    // "Local\Brellix_collector_srt"
  std::u16string queueWriterLock;  // "Local\Brellix_queue_writer_srt"
  std::u16string queueFile;        // "Brellix_queue_srt.txt"
};
CollectorNames collectorNames(SubtitleFormat target, bool dual = false);

// Receives inputs of the selection as the collector learns them, each queue line once, in
// queue order; called on the collector's thread while it waits, never under a lock.
using InputSink = std::function<void(InputList)>;

enum class GatherOutcome {
  HandedOver,  // our paths went to another process's queue (gatherInputs) or it took them (awaitPickUp)
  Collected,   // we are the collector; `inputs` now holds the whole selection
  Alone,       // a path cannot travel through the queue unchanged; `inputs` unchanged
};

// Runs the election of `target`'s runs for this process's inputs (at least one), under the
// queue-writer lock: hand the paths to the collector that holds the collector lock
// (HandedOver) or become the collector (Collected), discarding the unread queue of a collector
// that died. Collected: `inputs` holds every path of the selection in the order the processes
// queued them, ours included. Alone, `inputs` unchanged, when a path cannot travel through
// the queue unchanged; the Error of the failing step (TempFolder, Lock, or writing the queue),
// `inputs` unchanged too, when there is no usable temporary folder, lock or queue.
// HandedOver: the paths are queued and the caller must awaitPickUp before it exits.
// With `early`, a collector hands the paths it already holds (its own, those in the queue) to
// `early` before the settle wait and later arrivals as they come; `inputs` then holds only the
// paths `early` has not been given, and the selection is what `early` got followed by `inputs`.
Result<GatherOutcome> gatherInputs(InputList& inputs, SubtitleFormat target, const InputSink& early = nullptr,
                                   bool dual = false);

// After gatherInputs handed `inputs` over: waits, polling every 50 ms, until the collector
// has let go of its lock. HandedOver when it read the queue (exit 0). Collected when it died
// before reading: this process then collects what the siblings still waiting had queued, its
// own paths included, as gatherInputs does (`inputs` and `early` alike). The Error of a lock
// that cannot be had, `inputs` unchanged: whether the paths were taken is then unknown.
Result<GatherOutcome> awaitPickUp(InputList& inputs, SubtitleFormat target, const InputSink& early = nullptr,
                                  bool dual = false);

// The lines of `text` (a dead collector's queue) whose owner is alive: each "#pid N" line and
// the lines after it up to the next owner line, kept when `isGone(N)` is false. Lines before
// any owner line and an unfinished last line are dropped.
std::u16string linesOfLiveOwners(std::u16string_view text, const std::function<bool(uint64_t)>& isGone);

// The form in which `inputs` go into the queue: absolute (a sibling may run in another
// folder than the collector). Nothing when a path would not come back unchanged from a queue
// line (a line break in it, white space at either end, a NUL) or the current folder is
// unknown.
std::optional<InputList> queueForm(const InputList& inputs);

// Appends this process's owner line and one line per path (UTF-16LE text and a line feed, no
// mark) to the queue file while holding the named writer lock. True when every line reached the file.
bool appendToQueue(const InputList& inputs, const std::u16string& writerLockName, const std::u16string& queueFileName);

// Polls the queue file's size every 50 ms until it has stayed the same for 300 ms (at least
// 7 polls, 350 ms), at most 80 polls. A missing file counts as size 0.
// `eachPoll` (when given) runs at every poll, before the size is taken.
void waitForQueueToSettle(const std::u16string& queueFileName, const std::function<void()>& eachPoll = nullptr);
// The same rule over any size source and sleep; returns the number of polls made.
int pollUntilSettled(const std::function<uint64_t()>& sizeNow, const std::function<void(int)>& sleepMs);

// Reads and deletes the queue file and returns its inputs (see parseQueueText). `opened` (when
// given) tells whether the file could be read; a file that cannot be opened is not deleted.
// The first `fromUnit` UTF-16 code units (whole lines already taken) are skipped.
InputList readQueue(const std::u16string& queueFileName, bool* opened = nullptr, size_t fromUnit = 0);
// The inputs of queue text: split at line feeds, one trailing carriage return removed, white
// space trimmed; empty lines, lines holding a NUL and paths without a subtitle extension are
// dropped. Duplicates stay, in order.
InputList parseQueueText(std::u16string_view text);

}  // namespace tav
