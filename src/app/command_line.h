// The program's command line: options, input paths and the arguments skipped, with why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversion.h"
#include "text/formats.h"

namespace tav {

// The target an option names ("/to:smi", "-to:smi", "--to=smi", likewise every written format's
// name), whole and case-insensitively; nothing for any other argument.
std::optional<SubtitleFormat> parseTargetOption(std::u16string_view argument);
bool isSilentOption(std::u16string_view argument);
// "/dual", "-dual" or "--dual", case-insensitively: two languages in one more output.
bool isDualOption(std::u16string_view argument);

enum class SkipReason {
  NotSubtitle,    // a name without a subtitle extension (a folder, a .txt file, ...)
  UnknownOption,  // Windows: looks like an option but is none ("--to:smi", "/to:vtt")
};

struct SkippedArgument {
  std::u16string argument;
  SkipReason reason;
};

// Which spellings are read. The Windows program reads only the context menu's options and
// skips everything else; the Linux one also the usual ones (-h/--help, -V/--version,
// -t/--to FORMAT, -v/--verbose, --collect, --dialog, "--" ending the options) and refuses an
// unknown option or format as a usage error.
struct CommandLineRules {
  bool posixOptions = false;
  bool collectByDefault = false;
};

struct CommandLine {
  SubtitleFormat target = kDefaultTarget;
  bool silent = false;
  bool dual = false;
  bool collect = false;
  bool dialog = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  InputList inputs;  // in argument order, duplicates kept, each classified by its extension
  std::vector<SkippedArgument> skipped;
  // Linux: why the command line is unusable (the first unknown option, a bad or missing
  // format, no file argument at all); empty when it is usable. Nothing is converted then.
  std::u16string usageError;
};

// Sorts the arguments after the program path into options, inputs and skipped arguments. A
// later target option overrides an earlier one. Pure: no file-system access.
CommandLine parseCommandLine(const std::vector<std::u16string>& arguments, const CommandLineRules& rules);

// One line for standard error saying why an argument was skipped (`isFolder`: it names a
// folder).
std::u16string skipMessage(const SkippedArgument& skipped, bool isFolder);

// The usage line and the pointer to --help that follow a usage error on standard error.
std::u16string usageLines();

// The --help text: usage, every option, an example, the exit status.
std::u16string helpText();

}  // namespace tav
