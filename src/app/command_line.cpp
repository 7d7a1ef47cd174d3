#include "app/command_line.h"

#include "platform/platform.h"
#include "readers/cue.h"
#include "text/strings.h"

namespace tav {

namespace {

bool formatByName(std::u16string_view name, TargetFormat& target) {
  const std::u16string lowered = lowerCase(name);
  if (lowered == u"smi") target = TargetFormat::Smi;
  else if (lowered == u"srt") target = TargetFormat::Srt;
  else if (lowered == u"ass") target = TargetFormat::Ass;
  else if (lowered == u"vtt") target = TargetFormat::Vtt;
  else return false;
  return true;
}

// "-x", "--x" and the Windows-style "/to:vtt" look like options. A Linux path never does:
// "/tmp/a.txt" has a second slash, "/tmp" no colon.
bool looksLikeOption(std::u16string_view argument) {
  if (argument.size() > 1 && argument[0] == u'-') return true;
  return argument.size() > 1 && argument[0] == u'/' && argument.find(u'/', 1) == std::u16string_view::npos &&
         argument.find(u':') != std::u16string_view::npos;
}

}  // namespace

TargetFormat parseTargetOption(std::u16string_view argument, bool& recognised) {
  static constexpr struct {
    std::u16string_view spelling;
    TargetFormat target;
  } kOptions[] = {
      {u"/to:smi", TargetFormat::Smi}, {u"--to=smi", TargetFormat::Smi}, {u"-to:smi", TargetFormat::Smi},
      {u"/to:srt", TargetFormat::Srt}, {u"--to=srt", TargetFormat::Srt}, {u"-to:srt", TargetFormat::Srt},
      {u"/to:ass", TargetFormat::Ass}, {u"--to=ass", TargetFormat::Ass}, {u"-to:ass", TargetFormat::Ass},
      {u"/to:vtt", TargetFormat::Vtt}, {u"--to=vtt", TargetFormat::Vtt}, {u"-to:vtt", TargetFormat::Vtt},
  };
  const std::u16string lowered = lowerCase(argument);
  for (const auto& option : kOptions) {
    if (lowered == option.spelling) {
      recognised = true;
      return option.target;
    }
  }
  recognised = false;
  return TargetFormat::Srt;
}

bool isSilentOption(std::u16string_view argument) {
  const std::u16string lowered = lowerCase(argument);
  return lowered == u"/silent" || lowered == u"-silent" || lowered == u"--silent";
}

bool isDualOption(std::u16string_view argument) {
  const std::u16string lowered = lowerCase(argument);
  return lowered == u"/dual" || lowered == u"-dual" || lowered == u"--dual";
}

std::u16string extensionOf(const std::filesystem::path& path) {
  return platform::pathText(path.extension());
}

CommandLine parseCommandLine(const std::vector<std::u16string>& arguments, const CommandLineRules& rules) {
  CommandLine line;
  line.collect = rules.collectByDefault;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::u16string& arg = arguments[i];
    if (isSilentOption(arg)) {
      line.silent = true;
      continue;
    }
    if (isDualOption(arg)) {
      line.dual = true;
      continue;
    }
    bool recognised = false;
    const TargetFormat parsed = parseTargetOption(arg, recognised);
    if (recognised) {
      line.target = parsed;
      continue;
    }
    if (rules.posixOptions) {
      // Exact spellings, as getopt has them; "--to=FORMAT" is in the table above.
      if (arg == u"-h" || arg == u"--help") {
        line.help = true;
        continue;
      }
      if (arg == u"-V" || arg == u"--version") {
        line.version = true;
        continue;
      }
      if (arg == u"-v" || arg == u"--verbose") {
        line.verbose = true;
        continue;
      }
      if (arg == u"--collect") {
        line.collect = true;
        continue;
      }
      if (arg == u"-t" || arg == u"--to") {
        if (i + 1 == arguments.size()) {
          line.skipped.push_back({arg, SkipReason::MissingFormat});
          continue;
        }
        const std::u16string& value = arguments[++i];
        if (!formatByName(value, line.target)) line.skipped.push_back({arg + u" " + value, SkipReason::UnknownFormat});
        continue;
      }
    }
    std::filesystem::path path = platform::pathFromText(arg);
    if (isSubtitleExtension(extensionOf(path))) {
      line.inputs.push_back(std::move(path));
      continue;
    }
    line.skipped.push_back({arg, looksLikeOption(arg) ? SkipReason::UnknownOption : SkipReason::NotSubtitle});
  }
  return line;
}

std::u16string skipMessage(const SkippedArgument& skipped, bool isFolder) {
  const std::u16string quoted = u"'" + skipped.argument + u"'";
  switch (skipped.reason) {
    case SkipReason::UnknownOption: return u"unknown option " + quoted + u" (see --help)";
    case SkipReason::UnknownFormat: return u"unknown format in " + quoted + u": smi, srt, ass or vtt (see --help)";
    case SkipReason::MissingFormat: return u"option " + quoted + u" needs a format: smi, srt, ass or vtt";
    case SkipReason::NotSubtitle: break;
  }
  if (isFolder) return quoted + u": a folder, not a subtitle file";
  return quoted + u": not a subtitle file (.smi, .sami, .srt, .ass, .ssa or .vtt)";
}

std::u16string helpText() {
  return u"Usage: tavrinel [OPTION]... FILE...\n"
         u"Converts subtitle files between SAMI (.smi), SubRip (.srt), ASS (.ass) and WebVTT (.vtt).\n"
         u"Each output is written beside its input (named after the matching video); no file is ever\n"
         u"replaced.\n"
         u"\n"
         u"  -t, --to FORMAT  target format: srt (the default), smi, ass or vtt;\n"
         u"                   also --to=FORMAT, -to:FORMAT and /to:FORMAT\n"
         u"      --dual       also write both languages in one file (movie.ko.dual.ass), from a SAMI\n"
         u"                   file with two languages or two files of one film (movie.ko.srt and\n"
         u"                   movie.en.srt); in ASS one at the bottom, one at the top, otherwise\n"
         u"                   stacked in one cue\n"
         u"      --collect    merge with the other --collect runs of the same format started within\n"
         u"                   a moment and report once (for launchers that start one process per file)\n"
         u"  -v, --verbose    list every written file on standard error\n"
         u"      --silent     no summary (and no dialog); the exit code still tells\n"
         u"  -h, --help       show this help and exit\n"
         u"  -V, --version    show the version and exit\n"
         u"\n"
         u"Example: tavrinel --to ass movie.smi extras/*.srt\n"
         u"\n"
         u"The summary goes to standard output (and, from a file manager, to a dialog); the reasons\n"
         u"for skipped arguments and failed files go to standard error. Exit code: 1 when a file\n"
         u"failed, otherwise 0.\n"
         u"파일 관리자에서 .smi/.srt/.ass/.vtt 파일을 선택하고 Tavrinel 메뉴에서 변환할 수도 있습니다.";
}

}  // namespace tav
