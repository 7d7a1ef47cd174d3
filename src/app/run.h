// The program's run: command line, collector election, conversion of every input and the
// summary report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/pipeline.h"

namespace tav {

std::u16string joinLines(const std::vector<std::u16string>& lines);

// `text` with every control character written as an escape ("\n", "\t", "\x1b", "\u0085"),
// so that a file name holding one can neither break nor fake a line of a report.
std::u16string escapeControls(std::u16string_view text);

// The counts a folder run adds to its summary, last: the inputs whose outputs were all there
// already ("이미 있음: N개", when there are some), and, when a stop request ended the run, the
// inputs found but not started ("취소됨: N개 시작하지 않음").
struct SummaryTail {
  int64_t alreadyThere = 0;
  bool stopped = false;
  int64_t notStarted = 0;
};

// The summary text for the totals (failure and warning lines already sorted; control
// characters in them escaped). Every failure line is listed; the inputs converted with a
// warning are counted apart ("주의: N개") and listed before the failures.
std::u16string summaryText(int32_t successCount, const std::vector<std::u16string>& failureLines, int32_t skippedCount,
                           const std::vector<std::u16string>& warningLines = {}, const SummaryTail& tail = {});

// The summary for a desktop dialog: the same counts, but only the first kDialogFailureLines
// failure lines, each cut in the middle to kDialogLineColumns columns (a Hangul or other wide
// character takes two), and "… 외 N개" (and N more) for the rest, so that the window fits a
// 800x600 screen and its text any command line. The warning lines are bounded the same way.
inline constexpr size_t kDialogFailureLines = 10;
inline constexpr size_t kDialogLineColumns = 80;
// The columns `text` takes on a screen: two for each wide (East Asian) character or pair of
// surrogates, one for anything else.
size_t displayColumns(std::u16string_view text);
std::u16string dialogSummaryText(int32_t successCount, const std::vector<std::u16string>& failureLines,
                                 int32_t skippedCount, const std::vector<std::u16string>& warningLines = {},
                                 const SummaryTail& tail = {});

// The summary line of a failed input: its file name, ": " and the message.
std::u16string failureLine(const std::filesystem::path& input, const std::u16string& message);

// The standard-error line for a failed input: its path, the message and, in parentheses, the
// system's reason when there is one.
std::u16string failureDiagnostic(const std::filesystem::path& input, const std::u16string& message,
                                 const std::u16string& reason);

// The whole run over the program's arguments (element 0 the program path; empty when the
// system could not give them); returns the process exit code (Linux: 2 for a usage error).
// Main thread only.
int runProgram(std::vector<std::u16string> arguments);

}  // namespace tav
