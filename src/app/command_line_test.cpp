/*
 * Checks parseCommandLine under two rule sets, along with the skip messages, help text and format
 * lists that share the table of formats. Under the Linux rules, POSIX spellings are read, unknown
 * options and formats are usage errors, and nothing is collected by default. Under the Windows
 * rules, only the context menu's spellings are read, inputs are collected by default and
 * everything else is skipped. Each test builds its arguments through parse, which puts a program
 * path in front because parseCommandLine reads only what follows it.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

using Args = std::vector<std::u16string>;
// The fields are posixOptions, then collectByDefault, so Linux reads POSIX spellings without
// collecting and Windows does the reverse.
constexpr CommandLineRules kLinux{true, false};
constexpr CommandLineRules kWindows{false, true};

// Takes the arguments by value so the program path can be put in front without changing the
// caller's list.
CommandLine parse(Args args, const CommandLineRules& rules) {
  args.insert(args.begin(), u"tavrinel");
  return parseCommandLine(args, rules);
}

// The third row shows a later target overriding an earlier one: --to=ass, then -t srt, ends with
// Srt. In the sixth row the first "--" ends the options, so the second "--" and the trailing
// "--to" are names without a subtitle extension: two inputs, two skipped.
TEST(CommandLine, LinuxOptions) {
  const struct {
    Args args;
    SubtitleFormat target;
    size_t inputs;
    size_t skipped;
  } cases[] = {
      {{u"--to", u"ass", u"a.srt"}, SubtitleFormat::Ass, 1, 0},
      {{u"-t", u"SMI", u"a.srt"}, SubtitleFormat::Smi, 1, 0},
      {{u"--to=ass", u"-t", u"srt", u"a.smi"}, SubtitleFormat::Srt, 1, 0},
      {{u"/to:ass", u"a.smi"}, SubtitleFormat::Ass, 1, 0},
      {{u"notes.txt", u"subs", u"b.ass"}, SubtitleFormat::Srt, 1, 2},
      // "--" ends the options: what follows is a file, whatever it looks like.
      {{u"--to", u"ass", u"--", u"--silent.srt", u"-v.smi", u"--", u"--to"}, SubtitleFormat::Ass, 2, 2},
      {{u"--to", u"vtt", u"a.smi"}, SubtitleFormat::Vtt, 1, 0},
      {{u"-t", u"VTT", u"a.vtt"}, SubtitleFormat::Vtt, 1, 0},
      {{u"--to=vtt", u"a.ass"}, SubtitleFormat::Vtt, 1, 0},
  };
  for (const auto& c : cases) {
    const CommandLine line = parse(c.args, kLinux);
    // The argument count is streamed only to help tell a failing row apart; several rows share a
    // count.
    EXPECT_EQ(line.usageError, u"") << c.args.size();
    EXPECT_EQ(line.target, c.target) << c.args.size();
    EXPECT_EQ(line.inputs.size(), c.inputs) << c.args.size();
    EXPECT_EQ(line.skipped.size(), c.skipped) << c.args.size();
  }
  EXPECT_FALSE(parse({u"--", u"--silent.srt"}, kLinux).silent);
}

// Inputs that must fail: each is a usage error naming the first fault, whatever else is there.
TEST(CommandLine, LinuxUsageErrors) {
  const struct {
    Args args;
    const char16_t* error;
  } cases[] = {
      {{}, u"no files given"},
      {{u"--to", u"ass", u"--silent"}, u"no files given"},
      {{u"--"}, u"no files given"},
      {{u"--bogus", u"a.srt"}, u"unknown option '--bogus'"},
      {{u"a.srt", u"-x", u"--bogus"}, u"unknown option '-x'"},
      {{u"--to:smi", u"a.srt"}, u"unknown option '--to:smi'"},
      {{u"--TO", u"ass", u"a.smi"}, u"unknown option '--TO'"},
      {{u"--to", u"pdf", u"a.smi"}, u"invalid format 'pdf' for --to; valid formats: srt, smi, ass, vtt"},
      {{u"-t", u"sami", u"a.smi"}, u"invalid format 'sami' for --to; valid formats: srt, smi, ass, vtt"},
      {{u"--to=pdf", u"a.smi"}, u"invalid format 'pdf' for --to; valid formats: srt, smi, ass, vtt"},
      {{u"/to:sub", u"a.smi"}, u"invalid format 'sub' for --to; valid formats: srt, smi, ass, vtt"},
      {{u"-TO:", u"a.smi"}, u"invalid format '' for --to; valid formats: srt, smi, ass, vtt"},
      // The value is taken whatever it is: a file after --to is no format.
      {{u"--to", u"a.smi"}, u"invalid format 'a.smi' for --to; valid formats: srt, smi, ass, vtt"},
      {{u"a.smi", u"--to"}, u"option '--to' needs a format: srt, smi, ass, vtt"},
      {{u"a.smi", u"-t"}, u"option '-t' needs a format: srt, smi, ass, vtt"},
  };
  // Among these rows, long options are case-sensitive ("--TO" is unknown) while the "-TO:" target
  // spelling is not, and it reaches the format check with an empty name.
  for (const auto& c : cases) EXPECT_EQ(parse(c.args, kLinux).usageError, c.error) << c.args.size();
}

TEST(CommandLine, Flags) {
  const CommandLine none = parse({u"a.srt"}, kLinux);
  EXPECT_FALSE(none.collect || none.verbose || none.help || none.version || none.silent || none.dialog || none.dual);
  // No file is given here, so only the flags are checked: each is set even then, and --SILENT is
  // matched case-insensitively.
  const CommandLine all = parse({u"--collect", u"-v", u"-h", u"-V", u"--SILENT", u"--dialog", u"--dual"}, kLinux);
  EXPECT_TRUE(all.collect && all.verbose && all.help && all.version && all.silent && all.dialog && all.dual);
  EXPECT_TRUE(parse({u"--verbose", u"--help", u"--version"}, kLinux).verbose);
  // Windows collects without any option, through collectByDefault.
  EXPECT_TRUE(parse({u"a.srt"}, kWindows).collect);
  // The Windows menu's spellings.
  const CommandLine menu = parse({u"/to:vtt", u"/Dual", u"a.srt"}, kWindows);
  EXPECT_TRUE(menu.dual);
  EXPECT_EQ(menu.target, SubtitleFormat::Vtt);
  EXPECT_TRUE(menu.skipped.empty());
  EXPECT_TRUE(parse({u"-dual"}, kLinux).dual);
  // The dual spelling must match the whole argument, so a value after it leaves dual unset.
  EXPECT_FALSE(parse({u"--dual=yes", u"a.srt"}, kLinux).dual);
}

// The Windows program keeps the context menu's rules: everything else is a skipped path.
TEST(CommandLine, WindowsReadsOnlyItsOwnOptions) {
  // There are eleven arguments: a.srt is the one input, and the other ten, "--collect" and the
  // target spellings among them, are skipped. The target therefore stays Srt, and collect is true
  // only by default.
  const CommandLine line = parse(
      {u"--help", u"-V", u"--collect", u"--to", u"ass", u"-t", u"a.srt", u"--dialog", u"--", u"/to:sub", u"--to:smi"},
      kWindows);
  EXPECT_FALSE(line.help || line.version || line.dialog);
  EXPECT_TRUE(line.collect);
  EXPECT_EQ(line.target, SubtitleFormat::Srt);
  EXPECT_EQ(line.inputs.size(), 1u);
  EXPECT_EQ(line.skipped.size(), 10u);
  EXPECT_EQ(line.usageError, u"");
  // Unlike under the Linux rules, an empty Windows command line is no usage error.
  EXPECT_EQ(parse({}, kWindows).usageError, u"");
}

TEST(CommandLine, SkipMessages) {
  const CommandLine line = parse({u"subs", u"notes.txt", u"/tmp/x.txt"}, kLinux);
  ASSERT_EQ(line.skipped.size(), 3u);
  // The parser never touches the file system, so the caller says whether a name is a folder; that
  // flag alone switches the message.
  EXPECT_EQ(skipMessage(line.skipped[0], true), u"'subs': a folder, not a subtitle file");
  EXPECT_EQ(skipMessage(line.skipped[1], false),
            u"'notes.txt': not a subtitle file (.smi, .sami, .srt, .ass, .ssa or .vtt)");
  EXPECT_EQ(skipMessage(line.skipped[2], false),
            u"'/tmp/x.txt': not a subtitle file (.smi, .sami, .srt, .ass, .ssa or .vtt)");
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::u16string help = helpText();
  for (const char16_t* option : {u"--to FORMAT", u"-t,", u"--collect", u"--verbose", u"-v,", u"--silent", u"--dual",
                                 u"--help", u"-h,", u"--version", u"-V,", u"--dialog", u"  --  ", u"Example:",
                                 u"srt (the default), smi, ass or vtt", u"[--] FILE..."})
    EXPECT_NE(help.find(option), std::u16string::npos) << std::u16string(option).size();
  // Plain text for a terminal: ASCII only.
  for (char16_t c : help) EXPECT_LT(c, 0x80);
}

TEST(CommandLine, TargetNamesComeFromTheTableOfFormats) {
  EXPECT_EQ(targetNameList(), u"srt, smi, ass, vtt");
  // Each row is tried with three prefixes: a written format parses to itself, and a row that is
  // only read gives nothing.
  for (const FormatInfo& row : formatTable()) {
    for (const char16_t* prefix : {u"/to:", u"--to=", u"-to:"})
      EXPECT_EQ(parseTargetOption(prefix + std::u16string(row.name)),
                row.written ? std::optional(row.format) : std::nullopt);
  }
  EXPECT_EQ(extensionList(), u".smi, .sami, .srt, .ass, .ssa or .vtt");
  EXPECT_NE(helpText().find(u"between SAMI (.smi), SubRip (.srt), ASS (.ass) and WebVTT (.vtt).\n"),
            std::u16string::npos);
}

}  // namespace
}  // namespace tav
