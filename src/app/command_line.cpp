/*
 * Turns the argument list into a CommandLine (inputs, skipped arguments with their reason, flags,
 * target format and the first usage error) and builds the usage, help and skip messages. The
 * silent, dual and target spellings are matched in any case under any rules. The exact POSIX
 * flags, "-t FORMAT", "--" and the unknown-option errors apply only when rules.posixOptions is
 * set. Every argument not taken as an option is tried as a subtitle input.
 */
#include "app/command_line.h"

#include <optional>

#include "platform/platform.h"
#include "text/formats.h"
#include "text/strings.h"

namespace tav {

namespace {

// The spellings of the target option that carry the format in the same argument.
constexpr std::u16string_view kTargetPrefixes[] = {u"/to:", u"--to=", u"-to:"};

// The format part of "--to=pdf", "/to:pdf" or "-to:pdf" (any case); none for anything else.
std::optional<std::u16string_view> targetValueOf(std::u16string_view argument) {
  // The prefix is matched on the lowered copy so "/TO:" counts, but the value is cut from the
  // original argument and keeps its case: "--TO=Vtt" yields "Vtt".
  const std::u16string lowered = lowerCase(argument);
  for (std::u16string_view prefix : kTargetPrefixes) {
    if (std::u16string_view(lowered).substr(0, prefix.size()) == prefix) return argument.substr(prefix.size());
  }
  return std::nullopt;
}

// "-x", "--x" and the Windows-style "/to:vtt" look like options. A Linux path never does:
// "/tmp/a.txt" has a second slash, "/tmp" no colon.
bool looksLikeOption(std::u16string_view argument) {
  // A lone "-" has size 1 and so is no option; "-x" and "--anything" are.
  if (argument.size() > 1 && argument[0] == u'-') return true;
  return argument.size() > 1 && argument[0] == u'/' && argument.find(u'/', 1) == std::u16string_view::npos &&
         argument.find(u':') != std::u16string_view::npos;
}

// The Linux options beyond the target and silent ones; false when `arg` is none of them.
bool readPosixFlag(std::u16string_view arg, CommandLine& line) {
  // Exact, case-sensitive matches: "--HELP" is no flag here and later reaches the unknown-option
  // check.
  if (arg == u"-h" || arg == u"--help") line.help = true;
  else if (arg == u"-V" || arg == u"--version") line.version = true;
  else if (arg == u"-v" || arg == u"--verbose") line.verbose = true;
  else if (arg == u"--collect") line.collect = true;
  else if (arg == u"--dialog") line.dialog = true;
  else return false;
  return true;
}

std::u16string invalidFormat(std::u16string_view value) {
  return u"invalid format '" + std::u16string(value) + u"' for --to; valid formats: " + targetNameList();
}

}  // namespace

// None both for an argument that is no target spelling and for one whose format targetNamed does
// not know; parseCommandLine tells the two apart with targetValueOf.
std::optional<SubtitleFormat> parseTargetOption(std::u16string_view argument) {
  const std::optional<std::u16string_view> value = targetValueOf(argument);
  if (!value) return std::nullopt;
  return targetNamed(*value);
}

bool isSilentOption(std::u16string_view argument) {
  const std::u16string lowered = lowerCase(argument);
  return lowered == u"/silent" || lowered == u"-silent" || lowered == u"--silent";
}

bool isDualOption(std::u16string_view argument) {
  const std::u16string lowered = lowerCase(argument);
  return lowered == u"/dual" || lowered == u"-dual" || lowered == u"--dual";
}

CommandLine parseCommandLine(const std::vector<std::u16string>& arguments, const CommandLineRules& rules) {
  CommandLine line;
  line.collect = rules.collectByDefault;
  bool optionsEnded = false;
  // Index 0 is the program itself, so reading starts at 1.
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::u16string& arg = arguments[i];
    if (!optionsEnded) {
      // Only with POSIX options does "--" end the options; after it every argument, even
      // "--silent", is tried as a file.
      if (rules.posixOptions && arg == u"--") {
        optionsEnded = true;
        continue;
      }
      if (isSilentOption(arg)) {
        line.silent = true;
        continue;
      }
      if (isDualOption(arg)) {
        line.dual = true;
        continue;
      }
      if (const std::optional<SubtitleFormat> parsed = parseTargetOption(arg)) {
        line.target = *parsed;
        continue;
      }
      if (rules.posixOptions) {
        // Exact spellings, as getopt has them; "--to=FORMAT" is read above.
        if (readPosixFlag(arg, line)) continue;
        if (arg == u"-t" || arg == u"--to") {
          // "-t" as the last argument has no value and is a usage error. The ++i below consumes
          // the next argument even when it names no format, so "-t xyz a.srt" reports xyz and
          // still reads a.srt.
          if (i + 1 == arguments.size()) {
            // Each error is set only while usageError is empty, so the first one found is the one
            // reported.
            if (line.usageError.empty()) line.usageError = u"option '" + arg + u"' needs a format: " + targetNameList();
          } else if (const std::optional<SubtitleFormat> named = targetNamed(arguments[++i])) {
            line.target = *named;
          } else if (line.usageError.empty()) {
            line.usageError = invalidFormat(arguments[i]);
          }
          continue;
        }
        // A target spelling with an unknown format ("--to=pdf") reaches here because
        // parseTargetOption refused it; it is reported as an invalid format, not as an unknown
        // option, and is never tried as a file.
        const std::optional<std::u16string_view> badTarget = targetValueOf(arg);
        if (badTarget || looksLikeOption(arg)) {
          if (line.usageError.empty())
            line.usageError = badTarget ? invalidFormat(*badTarget) : u"unknown option '" + arg + u"'";
          continue;
        }
      }
    }
    // Without POSIX options a refused "/to:pdf" also arrives here and, since it looks like an
    // option, is skipped as UnknownOption.
    if (std::optional<SubtitleInput> input = subtitleInput(platform::pathFromText(arg))) {
      line.inputs.push_back(std::move(*input));
      continue;
    }
    // After "--" nothing counts as option-like, so a skipped "-x.txt" there is NotSubtitle.
    const bool optionLike = !optionsEnded && looksLikeOption(arg);
    line.skipped.push_back({arg, optionLike ? SkipReason::UnknownOption : SkipReason::NotSubtitle});
  }
  // Skipped arguments count as given: "notes.txt" alone is skipped rather than a usage error, and
  // only an empty argument list gives "no files given".
  if (rules.posixOptions && line.usageError.empty() && line.inputs.empty() && line.skipped.empty())
    line.usageError = u"no files given";
  return line;
}

std::u16string skipMessage(const SkippedArgument& skipped, bool isFolder) {
  const std::u16string quoted = u"'" + skipped.argument + u"'";
  // An unknown option is reported as such even when isFolder is true.
  if (skipped.reason == SkipReason::UnknownOption) return u"unknown option " + quoted;
  if (isFolder) return quoted + u": a folder, not a subtitle file";
  return quoted + u": not a subtitle file (" + extensionList() + u")";
}

std::u16string usageLines() {
  return u"Usage: tavrinel [OPTION]... [--] FILE...\n"
         u"Try 'tavrinel --help' for more information.";
}

std::u16string helpText() {
  // "srt (the default), smi, ass or vtt" and "SAMI (.smi), SubRip (.srt), ASS (.ass) and
  // WebVTT (.vtt)", from the table of formats.
  std::u16string formats(formatInfo(kDefaultTarget).name), written;
  formats += u" (the default)";
  std::vector<const FormatInfo*> targets;
  for (const FormatInfo& row : formatTable())
    if (row.written) targets.push_back(&row);
  // `others` counts the written targets other than the default, which must be one of them; each
  // non-default name decrements it, and the last gets " or ". With the table order SAMI, SubRip,
  // ASS, WebVTT and srt the default, it goes 3, 2, 1, 0, giving "srt (the default), smi, ass or
  // vtt".
  size_t others = targets.size() - 1;
  for (size_t i = 0; i < targets.size(); ++i) {
    // `written` lists every written target, the default included, by title and first extension,
    // joined with ", " and " and " before the last.
    if (i > 0) written += i + 1 == targets.size() ? u" and " : u", ";
    written += std::u16string(targets[i]->title) + u" (" + std::u16string(targets[i]->extensions[0]) + u")";
    if (targets[i]->format == kDefaultTarget) continue;
    formats += --others == 0 ? u" or " : u", ";
    formats += targets[i]->name;
  }
  return u"Usage: tavrinel [OPTION]... [--] FILE...\n"
         u"Convert subtitle files between " +
         written +
         u".\n"
         u"Each output is written beside its input (named after the matching video); no file is ever\n"
         u"replaced. A FILE that is a folder converts every subtitle file beneath it (hidden folders\n"
         u"and links left out); run again, it writes only what is not there yet.\n"
         u"\n"
         u"  -t, --to FORMAT  target format: " +
         formats +
         u";\n"
         u"                   also --to=FORMAT, -to:FORMAT and /to:FORMAT\n"
         u"      --dual       also write one file holding two languages (movie.ko.dual.ass): from a\n"
         u"                   two-language SAMI file, or from two files of one film given together\n"
         u"                   (movie.ko.srt movie.en.srt)\n"
         u"      --dialog     also show the summary in a desktop dialog (zenity or kdialog)\n"
         u"      --collect    merge with the other --collect runs of the same format started within\n"
         u"                   a moment and report once (for launchers that start one process per file)\n"
         u"  -v, --verbose    list every written file on standard error\n"
         u"      --silent     print no summary and show no dialog; the exit status still tells\n"
         u"  -h, --help       show this help and exit\n"
         u"  -V, --version    show the version and exit\n"
         u"      --           end of the options: every later argument is a file\n"
         u"\n"
         u"Example: tavrinel --to ass movie.smi extras/*.srt\n"
         u"\n"
         u"The summary goes to standard output; why an argument was skipped or a file failed goes to\n"
         u"standard error. Exit status: 0 when every file was converted, 1 when a file failed, 2 for\n"
         u"a usage error (an unknown option or format, no subtitle file given), 130 or 143 when\n"
         u"stopped by Ctrl-C or SIGTERM (the files in flight finish, no more start).";
}

}  // namespace tav
