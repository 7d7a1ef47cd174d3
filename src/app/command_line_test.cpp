#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

using Args = std::vector<std::u16string>;
constexpr CommandLineRules kLinux{true, false};
constexpr CommandLineRules kWindows{false, true};

CommandLine parse(Args args, const CommandLineRules& rules) {
  args.insert(args.begin(), u"tavrinel");
  return parseCommandLine(args, rules);
}

TEST(CommandLine, LinuxOptions) {
  const struct {
    Args args;
    TargetFormat target;
    size_t inputs;
    size_t skipped;
  } cases[] = {
      {{u"--to", u"ass", u"a.srt"}, TargetFormat::Ass, 1, 0},
      {{u"-t", u"SMI", u"a.srt"}, TargetFormat::Smi, 1, 0},
      {{u"--to=ass", u"-t", u"srt", u"a.smi"}, TargetFormat::Srt, 1, 0},
      {{u"/to:ass", u"a.smi"}, TargetFormat::Ass, 1, 0},
      {{u"--to", u"sub", u"a.smi"}, TargetFormat::Srt, 1, 1},
      {{u"--to", u"vtt", u"a.smi"}, TargetFormat::Vtt, 1, 0},
      {{u"-t", u"VTT", u"a.vtt"}, TargetFormat::Vtt, 1, 0},
      {{u"--to=vtt", u"a.ass"}, TargetFormat::Vtt, 1, 0},
      {{u"a.smi", u"--to"}, TargetFormat::Srt, 1, 1},
      // The value is taken whatever it is: a file after --to is no format.
      {{u"--to", u"a.smi"}, TargetFormat::Srt, 0, 1},
      {{u"--to:smi", u"/to:sub", u"-x", u"notes.txt", u"subs", u"b.ass"}, TargetFormat::Srt, 1, 5},
      {{u"--TO", u"ass", u"a.smi"}, TargetFormat::Srt, 1, 2},
  };
  for (const auto& c : cases) {
    const CommandLine line = parse(c.args, kLinux);
    EXPECT_EQ(line.target, c.target) << c.args.size();
    EXPECT_EQ(line.inputs.size(), c.inputs) << c.args.size();
    EXPECT_EQ(line.skipped.size(), c.skipped) << c.args.size();
  }
}

TEST(CommandLine, Flags) {
  const CommandLine none = parse({u"a.srt"}, kLinux);
  EXPECT_FALSE(none.collect || none.verbose || none.help || none.version || none.silent || none.dual);
  const CommandLine all = parse({u"--collect", u"-v", u"-h", u"-V", u"--SILENT", u"--dual"}, kLinux);
  EXPECT_TRUE(all.collect && all.verbose && all.help && all.version && all.silent && all.dual);
  EXPECT_TRUE(parse({u"--verbose", u"--help", u"--version"}, kLinux).verbose);
  EXPECT_TRUE(parse({u"a.srt"}, kWindows).collect);
  // The Windows menu's spellings.
  const CommandLine menu = parse({u"/to:vtt", u"/Dual", u"a.srt"}, kWindows);
  EXPECT_TRUE(menu.dual);
  EXPECT_EQ(menu.target, TargetFormat::Vtt);
  EXPECT_TRUE(menu.skipped.empty());
  EXPECT_TRUE(parse({u"-dual"}, kLinux).dual);
  EXPECT_FALSE(parse({u"--dual=yes", u"a.srt"}, kLinux).dual);
}

// The Windows program keeps the context menu's rules: everything else is a skipped path.
TEST(CommandLine, WindowsReadsOnlyItsOwnOptions) {
  const CommandLine line = parse({u"--help", u"-V", u"--collect", u"--to", u"ass", u"-t", u"a.srt"}, kWindows);
  EXPECT_FALSE(line.help || line.version);
  EXPECT_TRUE(line.collect);
  EXPECT_EQ(line.target, TargetFormat::Srt);
  EXPECT_EQ(line.inputs.size(), 1u);
  EXPECT_EQ(line.skipped.size(), 6u);
}

TEST(CommandLine, SkipMessages) {
  const CommandLine line =
      parse({u"/to:sub", u"--to:smi", u"subs", u"notes.txt", u"/tmp/x.txt", u"-t", u"sub", u"--to"}, kLinux);
  ASSERT_EQ(line.skipped.size(), 7u);
  EXPECT_EQ(skipMessage(line.skipped[0], false), u"unknown option '/to:sub' (see --help)");
  EXPECT_EQ(skipMessage(line.skipped[1], false), u"unknown option '--to:smi' (see --help)");
  EXPECT_EQ(skipMessage(line.skipped[2], true), u"'subs': a folder, not a subtitle file");
  EXPECT_EQ(skipMessage(line.skipped[3], false),
            u"'notes.txt': not a subtitle file (.smi, .sami, .srt, .ass, .ssa or .vtt)");
  EXPECT_EQ(skipMessage(line.skipped[4], false),
            u"'/tmp/x.txt': not a subtitle file (.smi, .sami, .srt, .ass, .ssa or .vtt)");
  EXPECT_EQ(skipMessage(line.skipped[5], false), u"unknown format in '-t sub': smi, srt, ass or vtt (see --help)");
  EXPECT_EQ(skipMessage(line.skipped[6], false), u"option '--to' needs a format: smi, srt, ass or vtt");
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::u16string help = helpText();
  for (const char16_t* option : {u"--to FORMAT", u"-t,", u"--collect", u"--verbose", u"-v,", u"--silent", u"--dual",
                                 u"--help", u"-h,", u"--version", u"-V,", u"Example:"})
    EXPECT_NE(help.find(option), std::u16string::npos) << std::u16string(option).size();
}

}  // namespace
}  // namespace tav
