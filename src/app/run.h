// The program's run: command line, collector election, conversion of every input and the
// summary report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/pipeline.h"

namespace tav {

using InputList = std::vector<std::filesystem::path>;

std::u16string joinLines(const std::vector<std::u16string>& lines);

// The summary text for the totals (failure lines already sorted).
std::u16string summaryText(int32_t successCount, const std::vector<std::u16string>& failureLines,
                           int32_t skippedCount);

// The standard-error line for a failed input: its path, the message and, in parentheses, the
// system's reason when there is one.
std::u16string failureDiagnostic(const std::filesystem::path& input, const std::u16string& message,
                                 const std::u16string& reason);

// The whole run over the program's arguments (element 0 the program path; empty when the
// system could not give them); returns the process exit code. Main thread only.
int runProgram(std::vector<std::u16string> arguments);

}  // namespace tav
