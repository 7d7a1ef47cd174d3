// How the processes of one selection meet. Two locks (lock files held with flock in the
// per-user temporary folder, never deleted, so that a lock is always taken on the same file)
// and one queue file, all three named after the target format (collectorNames), so that runs
// converting to different formats never meet:
//
//   collector lock     held by the collector from its election until it has read the queue;
//   queue-writer lock  held around every append to the queue file and around the collector's
//                      read-and-delete, so an append either lands before the read or after
//                      the delete, never in between.
//
// Every process first takes the queue-writer lock and then tries the collector lock without
// waiting. One that claims it is the collector: a queue it finds then belongs to a collector
// that died before reading it (a finished collector deletes its queue before it lets go of
// the collector lock), so it deletes that queue unread, appends its own paths, lets go of the
// queue-writer lock, waits until the queue stops growing (at least 350 ms), then takes the
// queue-writer lock again, reads and deletes the queue, gives up the collector lock and only
// then the queue-writer lock.
//
// The wait need not be idle: a collector given a path sink reads the queue once before the
// wait and at every poll, each time under the queue-writer lock (so it sees whole appends
// only), and passes on the whole lines past the point it has already read, remembering that
// point in code units. Its last read skips what it passed on, so every line is converted once.
// Nothing is deleted before the last read.
//
// A process that finds the collector lock held (under the queue-writer lock) knows that a
// collector exists that has not read the queue yet (a collector that has read it gave up the
// collector lock before the queue-writer lock we now hold), so our lines will be read unless
// that collector dies first. So the sibling waits for the pick-up (awaitPickUp): it polls the
// collector lock under the queue-writer lock until it is free. The queue gone then means a
// living collector read it; the queue still there means its collector died before reading.
//
// Each process's lines follow a line "#pid N" naming it (older runs skip that line: it has no
// subtitle extension). A queue left by a dead collector keeps the lines of the processes still
// alive, which are siblings waiting for their pick-up, and drops the rest (the dead collector's
// own, those of older runs, those of siblings killed with it). Whoever claims the collector lock
// next, a waiting sibling or a new run, collects what was kept: no path is lost while its
// process waits, and a selection killed as a whole is never replayed by a later run.
//
// Lock order: the collector lock may be waited for by nobody, so holding the queue-writer
// lock while trying it cannot deadlock.
#include "app/collector.h"

#include <system_error>

#include "app/temp_files.h"
#include "platform/platform.h"
#include "text/formats.h"
#include "text/strings.h"

namespace tav {

namespace {

constexpr int kPollMs = 50;
constexpr int kSettledAfterMs = 300;  // unchanged for longer than 299 ms
constexpr int kMaxPolls = 80;
constexpr std::u16string_view kOwnerMark = u"#pid ";

// What must go before our lines so that the first starts a line of its own: nothing after a
// line feed; else (a queue damaged by a crash or made by hand) a NUL byte completing a
// dangling code unit, if any, and a line feed. Otherwise our first path would be glued to
// the file's last line, or every later unit shifted by one byte.
std::string freshLinePrefix(const std::filesystem::path& file) {
  platform::InputFile in;
  if (!in.openOwnFile(file)) return {};
  const Result<uint64_t> size = in.size();
  if (!size || *size == 0) return {};
  std::string prefix;
  if (*size % 2 != 0) {
    prefix.push_back('\0');
  } else {
    char last[2];
    if (in.seek(*size - 2) && in.readExactly(last, 2) && last[0] == '\n' && last[1] == '\0') return {};
  }
  prefix += utf16LeBytes(u"\n");
  return prefix;
}

// Writes `lines` (whole lines) to the queue file; the caller holds the queue-writer lock.
Result<void> writeQueueText(const std::u16string& lines, const std::u16string& queueFileName) {
  const std::filesystem::path file = tempFilePath(queueFileName);
  if (file.empty()) return Error{ErrorKind::TempFolder};
  const std::string bytes = freshLinePrefix(file) + utf16LeBytes(lines);
  platform::OutputFile out;
  if (Result<void> opened = out.openForAppend(file); !opened) return opened.error();
  // One write: the lines arrive whole or are taken back, so that a path is either queued or
  // kept by its own process (a full temporary folder must not queue half a line, nor let a
  // path be converted twice). The lock keeps other appenders away meanwhile.
  const Result<uint64_t> before = platform::fileSizeByName(file);
  if (!before) return before.error();
  const Result<size_t> written = out.write(bytes.data(), bytes.size());
  const Result<void> finished = out.finish();
  if (written && *written == bytes.size() && finished) return {};
  // Taking the lines back is all that can be done; should it fail, the next reader skips
  // the partial line.
  (void)platform::truncateOwnFile(file, *before);
  if (!written) return written.error();
  return finished ? Error{ErrorKind::Write} : finished.error();
}

// The process id an owner line names: 1 to 18 digits, not 0.
std::optional<uint64_t> processIdOf(std::u16string_view digits) {
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  uint64_t id = 0;
  for (const char16_t c : digits) {
    if (!isDigit(c)) return std::nullopt;
    id = id * 10 + uint64_t(c - u'0');
  }
  if (id == 0) return std::nullopt;
  return id;
}

// This process's lines: its owner line, then one path per line.
Result<void> writeQueueLines(const InputList& inputs, const std::u16string& queueFileName) {
  std::u16string lines(kOwnerMark);
  lines += toDecimal(int64_t(platform::currentProcessId()));
  lines.push_back(u'\n');
  for (const SubtitleInput& input : inputs) {
    lines += platform::pathText(input.path);
    lines.push_back(u'\n');
  }
  return writeQueueText(lines, queueFileName);
}

// The queue's code units from `fromUnit` on; false when the file cannot be opened.
bool readQueueUnits(const std::filesystem::path& file, size_t fromUnit, std::u16string& text) {
  std::string bytes;
  {
    platform::InputFile in;
    if (!in.openOwnFile(file)) return false;
    if (fromUnit > 0 && !in.seek(uint64_t(fromUnit) * 2)) return true;
    // A read error ends the queue: what came before it still counts.
    char buffer[1 << 14];
    for (Result<size_t> got = in.read(buffer, sizeof buffer); got && *got > 0; got = in.read(buffer, sizeof buffer))
      bytes.append(buffer, *got);
  }
  // Decoded as a whole, so that a short read can never shift the byte pairs; an odd last
  // byte is no code unit.
  text.assign(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = char16_t(uint8_t(bytes[2 * i]) | (uint16_t(uint8_t(bytes[2 * i + 1])) << 8));
  return true;
}

// What a collector has passed on to its sink while waiting.
struct EarlyReads {
  size_t units = 0;   // queue code units read, up to and including a line feed
  bool seen = false;  // the queue could be read at least once
};

// Passes the queue's whole lines past `reads.units` to `early`. Under the queue-writer lock, so
// that an append is seen whole or not at all; skipped when that lock cannot be had.
void takeNewLines(const CollectorNames& names, EarlyReads& reads, const InputSink& early) {
  const std::filesystem::path file = tempFilePath(names.queueFile);
  if (file.empty()) return;
  InputList fresh;
  {
    platform::NamedLock writer;
    if (!writer.acquire(names.queueWriterLock)) return;
    std::u16string text;
    if (!readQueueUnits(file, reads.units, text)) return;
    reads.seen = true;
    const size_t lastBreak = text.rfind(u'\n');
    if (lastBreak == std::u16string::npos) return;
    fresh = parseQueueText(std::u16string_view(text).substr(0, lastBreak + 1));
    reads.units += lastBreak + 1;
  }
  if (!fresh.empty()) early(std::move(fresh));
}

// The queue holds absolute paths; one too long for the system to open is converted in the
// form a run started in its folder would hold it (see platform::openablePath).
InputList openable(InputList inputs) {
  for (SubtitleInput& input : inputs) input.path = platform::openablePath(input.path);
  return inputs;
}

// The collector's part after its own paths went into the queue (or failed to): settle, read
// and delete under the queue-writer lock, give up the collector lock. Our own paths lead the
// list when they did not reach the queue, so that they are never lost. With `early`, what
// was passed on during the wait is left out of the list returned.
InputList collect(platform::NamedLock& collectorLock, const CollectorNames& names, const InputList& own, bool ownQueued,
                  const InputSink& givenEarly) {
  const InputSink early =
      givenEarly ? InputSink([&givenEarly](InputList inputs) { givenEarly(openable(std::move(inputs))); }) : nullptr;
  EarlyReads reads;
  bool ownGiven = false;
  if (early) {
    if (!ownQueued) {
      early(own);
      ownGiven = true;
    }
    takeNewLines(names, reads, early);
    // Our queued lines were whole before the first read, so a read that worked passed them on.
    if (ownQueued && reads.seen) ownGiven = true;
    waitForQueueToSettle(names.queueFile, [&] { takeNewLines(names, reads, early); });
  } else {
    waitForQueueToSettle(names.queueFile);
  }
  platform::NamedLock writer;
  // Should the lock file have become unusable, reading without it is still the best we can do.
  (void)writer.acquire(names.queueWriterLock);
  bool opened = false;
  InputList gathered = readQueue(names.queueFile, &opened, reads.units);
  collectorLock.release();
  writer.release();
  if ((!ownQueued || !opened) && !ownGiven) gathered.insert(gathered.begin(), own.begin(), own.end());
  return openable(std::move(gathered));
}

// Under both locks, with the collector lock newly ours: a queue there now was never read by a
// living collector. Keeps the lines of the processes still waiting for it; drops the rest.
void keepLinesOfWaitingOwners(const CollectorNames& names) {
  const std::filesystem::path stale = tempFilePath(names.queueFile);
  if (stale.empty()) return;
  std::u16string text;
  if (!readQueueUnits(stale, 0, text)) return;
  platform::deleteFile(stale);
  const std::u16string kept = linesOfLiveOwners(text, platform::processIsGone);
  // Should the rewrite fail, those siblings see their lines gone as if read: nothing better
  // can be done without a queue.
  if (!kept.empty()) (void)writeQueueText(kept, names.queueFile);
}

// Collects as the collector whose lock `collector` now holds, under `writer`: keeps what the
// waiting siblings queued, adds our own lines unless they are already queued, settles, reads.
InputList collectAsClaimant(platform::NamedLock& writer, platform::NamedLock& collector, const CollectorNames& names,
                            const InputList& own, bool ownAlreadyQueued, const InputSink& early) {
  keepLinesOfWaitingOwners(names);
  const bool ownQueued = ownAlreadyQueued || writeQueueLines(own, names.queueFile).has_value();
  writer.release();
  return collect(collector, names, ownAlreadyQueued ? InputList{} : own, ownQueued, early);
}

Result<GatherOutcome> handOver(const InputList& queued, const CollectorNames& names, InputList& inputs,
                               const InputSink& early) {
  platform::NamedLock writer;
  if (Result<void> acquired = writer.acquire(names.queueWriterLock); !acquired) return acquired.error();
  platform::NamedLock collector;
  const Result<platform::NamedLock::Claim> claim = collector.tryClaim(names.collectorLock);
  if (!claim) return claim.error();
  switch (*claim) {
    case platform::NamedLock::Claim::HeldElsewhere: {
      // Our paths must reach the collector or stay with us.
      const Result<void> queuedLines = writeQueueLines(queued, names.queueFile);
      if (!queuedLines) return queuedLines.error();
      return GatherOutcome::HandedOver;
    }
    case platform::NamedLock::Claim::Owned:
      inputs = collectAsClaimant(writer, collector, names, queued, false, early);
      return GatherOutcome::Collected;
  }
  return Error{ErrorKind::Lock};
}

}  // namespace

CollectorNames collectorNames(SubtitleFormat target, bool dual) {
  // Appended, not "u\"_\" + ...": GCC 12 warns (-Wrestrict) about that insert at -O3.
  std::u16string suffix = u"_";
  suffix += extensionFor(target).substr(1);
  if (dual) suffix += u"_dual";
  return {u"Local\\Brellix_collector" + suffix, u"Local\\Brellix_queue_writer" + suffix,
          u"Brellix_queue" + suffix + u".txt"};
}

std::optional<InputList> queueForm(const InputList& inputs) {
  InputList out;
  out.reserve(inputs.size());
  for (const SubtitleInput& input : inputs) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(input.path, error);
    if (error) return std::nullopt;
    const std::u16string text = platform::pathText(absolute);
    if (text.find_first_of(u"\n\r", 0) != std::u16string::npos ||
        text.find(u'\0') != std::u16string::npos || trimView(text).size() != text.size() ||
        platform::pathFromText(text) != absolute)
      return std::nullopt;
    out.push_back({std::move(absolute), input.format});
  }
  return out;
}

Result<GatherOutcome> gatherInputs(InputList& inputs, SubtitleFormat target, const InputSink& early, bool dual) {
  // Every election happens under the queue-writer lock, so that a new collector can tell the
  // queue of a dead one (there before it won) from its siblings' lines (appended after).
  const std::optional<InputList> queued = queueForm(inputs);
  if (!queued) return GatherOutcome::Alone;
  return handOver(*queued, collectorNames(target, dual), inputs, early);
}

Result<GatherOutcome> awaitPickUp(InputList& inputs, SubtitleFormat target, const InputSink& early, bool dual) {
  const CollectorNames names = collectorNames(target, dual);
  for (;;) {
    platform::sleepMilliseconds(kPollMs);
    platform::NamedLock writer;
    if (Result<void> acquired = writer.acquire(names.queueWriterLock); !acquired) return acquired.error();
    platform::NamedLock collector;
    const Result<platform::NamedLock::Claim> claim = collector.tryClaim(names.collectorLock);
    if (!claim) return claim.error();
    if (*claim == platform::NamedLock::Claim::HeldElsewhere) continue;
    // The collector has let go. A living one deleted the queue before that.
    const std::filesystem::path file = tempFilePath(names.queueFile);
    if (file.empty() || !platform::nameExists(file)) return GatherOutcome::HandedOver;
    inputs = collectAsClaimant(writer, collector, names, inputs, true, early);
    return GatherOutcome::Collected;
  }
}

std::u16string linesOfLiveOwners(std::u16string_view text, const std::function<bool(uint64_t)>& isGone) {
  std::u16string kept;
  bool keeping = false;  // lines before any owner line have no known owner
  size_t start = 0;
  for (size_t end = text.find(u'\n'); end != std::u16string_view::npos; end = text.find(u'\n', start)) {
    const std::u16string_view line = text.substr(start, end + 1 - start);
    start = end + 1;
    if (line.substr(0, kOwnerMark.size()) == kOwnerMark) {
      const std::optional<uint64_t> owner = processIdOf(trimView(line.substr(kOwnerMark.size())));
      keeping = owner && !isGone(*owner);
    }
    if (keeping) kept += line;
  }
  return kept;
}

bool appendToQueue(const InputList& inputs, const std::u16string& writerLockName, const std::u16string& queueFileName) {
  platform::NamedLock writer;
  if (!writer.acquire(writerLockName)) return false;
  return writeQueueLines(inputs, queueFileName).has_value();
}

int pollUntilSettled(const std::function<uint64_t()>& sizeNow, const std::function<void(int)>& sleepMs) {
  std::optional<uint64_t> previous;  // no size yet: equals no real size
  int stableMs = 0;
  int polls = 0;
  while (polls < kMaxPolls) {
    sleepMs(kPollMs);
    ++polls;
    const uint64_t size = sizeNow();
    if (previous && *previous == size) {
      stableMs += kPollMs;
      if (stableMs >= kSettledAfterMs) break;
    } else {
      stableMs = 0;
    }
    previous = size;
  }
  return polls;
}

void waitForQueueToSettle(const std::u16string& queueFileName, const std::function<void()>& eachPoll) {
  const std::filesystem::path file = tempFilePath(queueFileName);
  pollUntilSettled(
      [&file, &eachPoll] {
        if (eachPoll) eachPoll();
        if (file.empty()) return uint64_t(0);
        const Result<uint64_t> size = platform::fileSizeByName(file);
        return size ? *size : uint64_t(0);
      },
      platform::sleepMilliseconds);
}

InputList readQueue(const std::u16string& queueFileName, bool* opened, size_t fromUnit) {
  if (opened != nullptr) *opened = false;
  const std::filesystem::path file = tempFilePath(queueFileName);
  if (file.empty()) return {};
  std::u16string text;
  if (!readQueueUnits(file, fromUnit, text)) return {};
  if (opened != nullptr) *opened = true;
  platform::deleteFile(file);
  return parseQueueText(text);
}

InputList parseQueueText(std::u16string_view text) {
  InputList out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    line = trimView(line);
    // A NUL would cut the path short at the operating system: another file than named.
    if (line.empty() || line.find(u'\0') != std::u16string_view::npos) continue;
    // The queue is another process's word: its lines are classified again here.
    if (std::optional<SubtitleInput> input = subtitleInput(platform::pathFromText(line)))
      out.push_back(std::move(*input));
  }
  return out;
}

}  // namespace tav
