// The program's run: command line, collector election, conversion of every input and the
// summary report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pipeline.h"

namespace tav {

using InputList = std::vector<std::filesystem::path>;

// Recognises the target options ("/to:smi", "-to:smi", "--to=smi", likewise srt and ass),
// whole and case-insensitively.
TargetFormat parseTargetOption(std::u16string_view argument, bool& recognised);
bool isSilentOption(std::u16string_view argument);
// The extension as std::filesystem defines it, as UTF-16 text.
std::u16string extensionOf(const std::filesystem::path& path);
std::u16string joinLines(const std::vector<std::u16string>& lines);

// The summary text for the totals (failure lines already sorted).
std::u16string summaryText(int32_t successCount, const std::vector<std::u16string>& failureLines,
                           int32_t skippedCount);

// The whole run; returns the process exit code. Main thread only.
int runProgram();

}  // namespace tav
