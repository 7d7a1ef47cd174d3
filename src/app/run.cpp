#include "app/run.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <system_error>

#include "app/collector.h"
#include "app/debug_log.h"
#include "app/dual_pairs.h"
#include "app/failure_messages.h"
#include "app/folder_run.h"
#include "app/worker_pool.h"
#include "platform/platform.h"
#include "text/strings.h"
#include "video/directory_plan.h"

namespace tav {

namespace {

constexpr char16_t kTitle[] = u"Tavrinel";
constexpr char16_t kSummaryTitle[] = u"Tavrinel 변환 결과";
// "사용법: ... .smi/.sami/.srt/.ass/.ssa/.vtt 파일을 ...": every extension read.
std::u16string usageText() {
  return u"사용법:\n파일 탐색기에서 " + extensionList(u"/") + u" 파일을 선택하고 Tavrinel 메뉴에서 변환하세요.";
}
constexpr char16_t kNothingFound[] = u"변환할 자막 파일이 없습니다.";
constexpr char16_t kVersion[] = u"tavrinel " TAVRINEL_VERSION_TEXT;

// One diagnostic is one line: a control character inside a file name is shown as an escape.
void tellError(const std::u16string& text) { platform::writeErrorLine(u"tavrinel: " + escapeControls(text)); }

// A usage error: the reason, then the usage line; nothing is converted.
int usageError(const std::u16string& reason) {
  tellError(reason);
  platform::writeErrorLine(usageLines());
  return 2;
}

std::u16string hexDigits(unsigned value, int digits) {
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string out;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 0xF]);
  return out;
}

// The summary's lines with `listed` standing for the failure lines and `warned` for the
// warning lines.
std::u16string composeSummary(int32_t successCount, size_t failureCount, const std::u16string& listed,
                              int32_t skippedCount, size_t warningCount, const std::u16string& warned,
                              const SummaryTail& tail) {
  std::u16string text;
  if (successCount > 0) text += u"성공: " + toDecimal(successCount) + u"개";
  if (warningCount > 0) {
    if (!text.empty()) text += u"\n";
    text += u"주의: " + toDecimal(int64_t(warningCount)) + u"개\n\n" + warned;
  }
  if (failureCount > 0) {
    if (!text.empty()) text += warningCount > 0 ? u"\n\n" : u"\n";
    text += u"실패: " + toDecimal(int64_t(failureCount)) + u"개\n\n" + listed;
  }
  if (skippedCount > 0) text += u"\n건너뜀(자막 아님): " + toDecimal(skippedCount) + u"개";
  const auto append = [&text](const std::u16string& line) { text += (text.empty() ? u"" : u"\n") + line; };
  if (tail.alreadyThere > 0) append(u"이미 있음: " + toDecimal(tail.alreadyThere) + u"개");
  if (tail.stopped) append(u"취소됨: " + toDecimal(tail.notStarted) + u"개 시작하지 않음");
  return text;
}

// Hangul, CJK, kana and full-width forms: two columns on a screen.
bool isWide(char16_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

// The columns of one code unit: a surrogate pair counts one for each half.
size_t columnsOf(char16_t c) { return isWide(c) ? 2 : 1; }

// A line cut in the middle to `limit` columns (never inside a surrogate pair), so that both the
// start of the name and the message stay readable.
std::u16string shortened(const std::u16string& line, size_t limit) {
  if (displayColumns(line) <= limit) return line;
  const size_t half = (limit - 1) / 2;  // one column for the ellipsis
  size_t head = 0, used = 0;
  while (head < line.size() && used + columnsOf(line[head]) <= half) used += columnsOf(line[head++]);
  if (head > 0 && line[head - 1] >= 0xD800 && line[head - 1] <= 0xDBFF) --head;
  size_t from = line.size();
  used = 0;
  while (from > head && used + columnsOf(line[from - 1]) <= limit - 1 - half) used += columnsOf(line[--from]);
  if (from < line.size() && line[from] >= 0xDC00 && line[from] <= 0xDFFF) ++from;
  return line.substr(0, head) + u"…" + line.substr(from);
}

bool isFolder(const std::u16string& argument) {
  std::error_code error;
  return std::filesystem::is_directory(platform::pathFromText(argument), error);
}

// A collector's conversions during its settle wait. A path whose folder holds more than one
// video waits for the whole selection: its video match may read the series numbering, which
// the whole selection decides. With no video or one, the match is that video or none, and the
// path is converted at once, with a plan made from the paths known so far.
class EarlyConversion {
 public:
  EarlyConversion(SubtitleFormat target, RunTotals& totals, bool dual) : pool_(target, totals, dual) {}

  void take(InputList inputs) {
    std::vector<std::filesystem::path> unknown;
    for (const SubtitleInput& input : inputs)
      if (folders_.find(folderOf(input.path)) == folders_.end()) unknown.push_back(input.path);
    if (!unknown.empty()) {
      // One listing per folder for the whole wait.
      auto plan = std::make_shared<const DirectoryPlan>(buildDirectoryPlan(unknown));
      for (const std::filesystem::path& path : unknown) {
        const auto listed = plan->folderVideos.find(folderOf(path));
        folders_[folderOf(path)] = {plan, listed != plan->folderVideos.end() && listed->second.size() <= 1};
      }
    }
    for (SubtitleInput& input : inputs) {
      given_.push_back(input);
      const Folder& folder = folders_[folderOf(input.path)];
      if (folder.planFree) pool_.add({std::move(input)}, folder.plan);
      else heldBack_.push_back(std::move(input));
    }
  }

  // The rest of the selection after the wait: the paths held back and `remaining` are converted
  // with the plan of the whole selection. Returns when every conversion is done.
  void finish(const InputList& remaining) {
    heldBack_.insert(heldBack_.end(), remaining.begin(), remaining.end());
    if (!heldBack_.empty()) {
      InputList all = given_;
      all.insert(all.end(), remaining.begin(), remaining.end());
      pool_.add(std::move(heldBack_), std::make_shared<const DirectoryPlan>(buildDirectoryPlan(pathsOf(all))));
    }
    pool_.finish();
  }

  size_t givenCount() const { return given_.size(); }
  const InputList& given() const { return given_; }

 private:
  struct Folder {
    std::shared_ptr<const DirectoryPlan> plan;
    bool planFree = false;
  };
  WorkerPool pool_;
  std::map<std::filesystem::path, Folder> folders_;
  InputList given_, heldBack_;
};

}  // namespace

std::u16string joinLines(const std::vector<std::u16string>& lines) {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out.push_back(u'\n');
    out += lines[i];
  }
  return out;
}

// Characters that reorder or break the text around them: the bidirectional marks, embeddings,
// overrides and isolates (U+202E shows a name reversed) and the line and paragraph separators.
bool isLayoutControl(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::u16string escapeControls(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'\n') out += u"\\n";
    else if (c == u'\r') out += u"\\r";
    else if (c == u'\t') out += u"\\t";
    else if (c < 0x20 || c == 0x7F) out += u"\\x" + hexDigits(c, 2);
    else if ((c >= 0x80 && c <= 0x9F) || isLayoutControl(c)) out += u"\\u" + hexDigits(c, 4);
    else out.push_back(c);
  }
  return out;
}

size_t displayColumns(std::u16string_view text) {
  size_t columns = 0;
  for (char16_t c : text) columns += columnsOf(c);
  return columns;
}

std::u16string summaryText(int32_t successCount, const std::vector<std::u16string>& failureLines, int32_t skippedCount,
                           const std::vector<std::u16string>& warningLines, const SummaryTail& tail) {
  const auto all = [](const std::vector<std::u16string>& lines) {
    std::vector<std::u16string> escaped;
    escaped.reserve(lines.size());
    for (const std::u16string& line : lines) escaped.push_back(escapeControls(line));
    return joinLines(escaped);
  };
  return composeSummary(successCount, failureLines.size(), all(failureLines), skippedCount, warningLines.size(),
                        all(warningLines), tail);
}

std::u16string dialogSummaryText(int32_t successCount, const std::vector<std::u16string>& failureLines,
                                 int32_t skippedCount, const std::vector<std::u16string>& warningLines,
                                 const SummaryTail& tail) {
  const auto bounded = [](const std::vector<std::u16string>& lines) {
    std::vector<std::u16string> listed;
    for (size_t i = 0; i < lines.size() && i < kDialogFailureLines; ++i)
      listed.push_back(shortened(escapeControls(lines[i]), kDialogLineColumns));
    if (lines.size() > listed.size())
      listed.push_back(u"… 외 " + toDecimal(int64_t(lines.size() - listed.size())) + u"개");
    return joinLines(listed);
  };
  return composeSummary(successCount, failureLines.size(), bounded(failureLines), skippedCount, warningLines.size(),
                        bounded(warningLines), tail);
}

std::u16string failureLine(const std::filesystem::path& input, const std::u16string& message) {
  return platform::pathText(input.filename()) + u": " + message;
}

std::u16string failureDiagnostic(const std::filesystem::path& input, const std::u16string& message,
                                 const std::u16string& reason) {
  std::u16string line = platform::pathText(input) + u": " + message;
  if (!reason.empty()) line += u" (" + reason + u")";
  return line;
}

int runProgram(std::vector<std::u16string> arguments) {
  platform::keepHeapAcrossFiles();
  const platform::CommandLineConventions conventions = platform::commandLineConventions();
  debugLog(u"launch argc=" + toDecimal(int64_t(arguments.size())));
  if (arguments.size() <= 1 && !conventions.posixOptions) {
    // Windows: the explorer user is told where the commands are.
    const std::u16string usage = usageText();
    platform::showMessage(usage, kTitle, platform::MessageIcon::Information, usage);
    return 0;
  }

  for (size_t i = 1; i < arguments.size(); ++i) debugLog(u"arg=" + arguments[i]);
  CommandLine line = parseCommandLine(arguments, {conventions.posixOptions, conventions.mergeRunsByDefault});
  if (line.help) {
    platform::writeOutputText(helpText());
    return 0;
  }
  if (line.version) {
    platform::writeOutputText(kVersion);
    return 0;
  }
  if (!line.usageError.empty()) {
    debugLog(u"inputFiles=0");  // nothing is converted
    return usageError(line.usageError);
  }
  // A folder is converted whole, also one whose name ends like a subtitle file's.
  std::vector<std::filesystem::path> folders;
  std::erase_if(line.skipped, [&folders](const SkippedArgument& skipped) {
    if (skipped.reason != SkipReason::NotSubtitle || !isFolder(skipped.argument)) return false;
    folders.push_back(platform::pathFromText(skipped.argument));
    return true;
  });
  std::erase_if(line.inputs, [&folders](const SubtitleInput& input) {
    if (!isFolder(platform::pathText(input.path))) return false;
    folders.push_back(input.path);
    return true;
  });
  for (const SkippedArgument& skipped : line.skipped) tellError(skipMessage(skipped, false));
  const int32_t skippedCount = int32_t(std::min<size_t>(line.skipped.size(), INT32_MAX));
  InputList inputs = std::move(line.inputs);
  if (inputs.empty() && folders.empty()) {
    debugLog(u"inputFiles=0");
    // Windows ends silently: the explorer passes what the user selected.
    if (!conventions.posixOptions) return 0;
    return usageError(u"nothing to convert: no " + extensionList() + u" file among the arguments");
  }

  RunTotals totals;
  WatchedRun watched;
  bool converted = false;
  // A folder run converts alone: its files are found as it goes, not known to hand over.
  if (line.collect && folders.empty()) {
    // The settle wait overlaps the work: what the collector learns is converted meanwhile.
    EarlyConversion early(line.target, totals, line.dual);
    const InputSink sink = [&early](InputList gathered) { early.take(std::move(gathered)); };
    Result<GatherOutcome> gathered = gatherInputs(inputs, line.target, sink, line.dual);
    // Exiting before the collector has read our paths would lose them should it die first.
    if (gathered && *gathered == GatherOutcome::HandedOver)
      gathered = awaitPickUp(inputs, line.target, sink, line.dual);
    switch (gathered.value_or(GatherOutcome::Alone)) {
      case GatherOutcome::HandedOver: return 0;
      case GatherOutcome::Collected:
        if (inputs.empty() && early.givenCount() == 0) return 0;
        debugLog(u"inputFiles=" + toDecimal(int64_t(early.givenCount() + inputs.size())));
        early.finish(inputs);
        // The whole selection, for the pairs below.
        inputs.insert(inputs.begin(), early.given().begin(), early.given().end());
        converted = true;
        break;
      case GatherOutcome::Alone: tellError(convertingAloneMessage(gathered)); break;
    }
  }
  if (!converted) {
    debugLog(u"inputFiles=" + toDecimal(int64_t(inputs.size())));
    platform::catchStopRequests();
    watched = convertWatched(inputs, folders, line.target, line.dual, totals);
  }
  if (line.dual && watched.stopSignal == 0) {
    // Two files of one film give one more output, after every file's own.
    const std::vector<DualPair> pairs = findDualPairs(inputs);
    // A file of a pair holds one language by design: the pair's document holds the second.
    for (RunTotals::AccountedInput& accounted : totals.accountedInputs)
      for (const DualPair& pair : pairs)
        if (accounted.input == pair.first.path || accounted.input == pair.second.path)
          accounted.account.noSecondLanguage = false;
    if (!pairs.empty()) {
      const DirectoryPlan plan = buildDirectoryPlan(pathsOf(inputs));
      for (const DualPair& pair : pairs)
        recordResult(dualPairName(pair), convertDualPair(pair, line.target, plan), totals);
    }
  }

  // The Windows box is the only report there: each failure carries the system's reason.
  const bool onlyReportIsTheBox = !conventions.posixOptions;
  std::vector<std::u16string> failureLines;
  failureLines.reserve(totals.failedInputs.size());
  for (const RunTotals::FailedInput& failed : totals.failedInputs)
    failureLines.push_back(onlyReportIsTheBox && !failed.reason.empty()
                               ? failureLine(failed.input, failed.message + u" (" + failed.reason + u")")
                               : failureLine(failed.input, failed.message));
  // std::u16string compares code units as unsigned values, a prefix first.
  std::sort(failureLines.begin(), failureLines.end());
  std::sort(totals.accountedInputs.begin(), totals.accountedInputs.end());
  std::vector<std::u16string> warningLines;
  for (const RunTotals::AccountedInput& accounted : totals.accountedInputs)
    if (accounted.account.warns())
      warningLines.push_back(failureLine(accounted.input, warningSummary(accounted.account)));
  // Inputs converted with a warning are counted apart from the plain successes.
  const int32_t successes = totals.successCount.load() - int32_t(warningLines.size());
  const size_t failures = failureLines.size();
  const SummaryTail tail{int64_t(totals.alreadyThereInputs.size()), watched.stopSignal != 0,
                         int64_t(watched.notStarted)};
  debugLog(u"result success=" + toDecimal(successes) + u" fail=" + toDecimal(int64_t(failures)) +
           (warningLines.empty() ? u"" : u" warned=" + toDecimal(int64_t(warningLines.size()))) +
           (tail.alreadyThere == 0 ? u"" : u" alreadyThere=" + toDecimal(tail.alreadyThere)) +
           (tail.stopped ? u" stopped notStarted=" + toDecimal(tail.notStarted) : u""));

  // Workers finish in any order; the diagnostics come sorted, like the summary.
  std::sort(totals.failedInputs.begin(), totals.failedInputs.end());
  for (const RunTotals::FailedInput& failed : totals.failedInputs) {
    const std::u16string diagnostic = failureDiagnostic(failed.input, failed.message, failed.reason);
    tellError(diagnostic);
    debugLog(u"failed " + escapeControls(diagnostic));
  }
  for (const RunTotals::AccountedInput& accounted : totals.accountedInputs) {
    const std::u16string name = platform::pathText(accounted.input);
    if (accounted.account.warns()) {
      tellError(name + u": " + warningLine(accounted.account));
      debugLog(u"warned " + escapeControls(name + u": " + warningLine(accounted.account)));
    }
    for (const std::u16string& credit : accounted.account.creditsCut) {
      if (line.verbose) tellError(name + u": credit cut: \"" + credit + u"\"");
      debugLog(u"credit cut " + escapeControls(name + u": " + credit));
    }
  }
  if (line.verbose) {
    std::sort(totals.writtenFiles.begin(), totals.writtenFiles.end());
    for (const std::filesystem::path& written : totals.writtenFiles)
      tellError(u"wrote " + platform::pathText(written));
    std::sort(totals.alreadyThereInputs.begin(), totals.alreadyThereInputs.end());
    for (const std::filesystem::path& done : totals.alreadyThereInputs)
      tellError(platform::pathText(done) + u": outputs already there");
  }

  if (!line.silent) {
    std::u16string bounded = dialogSummaryText(successes, failureLines, skippedCount, warningLines, tail);
    std::u16string full = summaryText(successes, failureLines, skippedCount, warningLines, tail);
    // A folder without a subtitle file to convert still gets an answer.
    if (full.empty()) full = bounded = kNothingFound;
    platform::showMessage(
        onlyReportIsTheBox ? bounded : full, kSummaryTitle,
        failures > 0 || !warningLines.empty() ? platform::MessageIcon::Warning : platform::MessageIcon::Information,
        line.dialog ? bounded : std::u16string());
  }
  // 128 + the signal, as a shell reports a run that a signal ended (130 for Ctrl-C).
  if (watched.stopSignal != 0) return 128 + watched.stopSignal;
  return failures > 0 ? 1 : 0;
}

}  // namespace tav
