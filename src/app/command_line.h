// The program's command line: options, input paths and the arguments skipped, with why.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversion.h"

namespace tav {

// Recognises the target options ("/to:smi", "-to:smi", "--to=smi", likewise srt, ass and
// vtt), whole and case-insensitively.
TargetFormat parseTargetOption(std::u16string_view argument, bool& recognised);
bool isSilentOption(std::u16string_view argument);
// "/dual", "-dual" or "--dual", case-insensitively: two languages in one more output.
bool isDualOption(std::u16string_view argument);
// The extension as std::filesystem defines it, as UTF-16 text.
std::u16string extensionOf(const std::filesystem::path& path);

enum class SkipReason {
  NotSubtitle,    // a name without a subtitle extension (a folder, a .txt file, ...)
  UnknownOption,  // looks like an option but is none ("--to:smi", "/to:vtt", "-x")
  UnknownFormat,  // "--to vtt": `argument` holds both words
  MissingFormat,  // "--to" as the last argument
};

struct SkippedArgument {
  std::u16string argument;
  SkipReason reason;
};

// Which spellings are read. The Windows program reads only the context menu's options; the
// Linux one also the usual ones (-h/--help, -V/--version, -t/--to FORMAT, -v/--verbose,
// --collect). Everything else follows the same rules on both.
struct CommandLineRules {
  bool posixOptions = false;
  bool collectByDefault = false;
};

struct CommandLine {
  TargetFormat target = TargetFormat::Srt;
  bool silent = false;
  bool dual = false;
  bool collect = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  std::vector<std::filesystem::path> inputs;  // in argument order, duplicates kept
  std::vector<SkippedArgument> skipped;
};

// Sorts the arguments after the program path into options, inputs and skipped arguments. A
// later target option overrides an earlier one. Pure: no file-system access.
CommandLine parseCommandLine(const std::vector<std::u16string>& arguments, const CommandLineRules& rules);

// One line for standard error saying why an argument was skipped (`isFolder`: it names a
// folder).
std::u16string skipMessage(const SkippedArgument& skipped, bool isFolder);

// The --help text: usage, every option, an example.
std::u16string helpText();

}  // namespace tav
