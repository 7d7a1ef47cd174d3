/*
 * Checks how SubRip and WebVTT clock times and timing lines are read, and how a file's fraction
 * widths decide whether a short fraction is tenths and hundredths or a count of milliseconds. Each
 * table pairs inputs with expected milliseconds or failures, and each failing input breaks one
 * rule of the readers. The last test separates lines shaped like timing lines, even ones no parser
 * accepts, from ordinary text holding times or arrows.
 */
#include "readers/clock_time_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

// Each UTF-16 unit is cast to one char, so the ASCII inputs print as written in failure messages.
std::string narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// Milliseconds of a whole-string time, its short fraction read as `shortFraction`; -1 for none.
int64_t srtMs(std::u16string_view text, ShortFraction shortFraction = ShortFraction::Decimal) {
  // Converts only a full-string parse, so trailing or leading text gives -1.
  const std::optional<ClockTime> time = parseSrtClock(text);
  return time ? clockMs(*time, shortFraction) : -1;
}

TEST(ClockTimeParse, SubRipTimes) {
  const struct {
    const char16_t* in;
    // "0:0:5,5" has one fraction digit, read as tenths here: 5 × 100 = 500 ms, giving 5500.
    int64_t decimal;  // in a file of one fraction width
    // The same digit read as 5 ms gives 5005, and ",04" gives 101004 here against 101040 as a
    // decimal. Three-digit fractions agree in both columns.
    int64_t count;    // in a file that writes three-digit fractions too
  } cases[] = {
      {u"00:00:01,000", 1000, 1000},
      {u"01:02:03,004", 3723004, 3723004},
      {u"00:75:00,000", 4500000, 4500000},  // fields are not range-checked
      {u"00:00:01.000", 1000, 1000},
      {u"0:00:01,000", 1000, 1000},
      {u"00:00:013,567", 13567, 13567},  // three digits of seconds
      {u"0:0:5,5", 5500, 5005},
      {u"00:01:39", 99000, 99000},  // no fraction: a whole second
      {u"00:01:41,04", 101040, 101004},
      {u"00:02:12.16", 132160, 132016},
      {u"00:11:01,97", 661970, 661097},
      {u"00:00:01,00", 1000, 1000},
      {u"596:31:23,648", 2147483648, 2147483648},  // past 32 bits
      {u"999:59:59,999", 3599999999, 3599999999},
      {u"312749974:00:00,000", 312749974ll * 3600000, 312749974ll * 3600000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(srtMs(c.in, ShortFraction::Decimal), c.decimal) << narrow(c.in);
    EXPECT_EQ(srtMs(c.in, ShortFraction::Count), c.count) << narrow(c.in);
  }
  // "00:00:01,0000" has a fourth fraction digit, ":00:01,000" an empty field, and "00:01,000" only
  // two fields. "00::01,000" stops after one field, since its ':' is not followed by a digit.
  const char16_t* fail[] = {
      u"",
      u"00:00:01,0000",
      u" 00:00:01,000",
      u"00:00:01,000 ",
      u"aa:bb:cc,ddd",
      u"00:00:01;000",
      u":00:01,000",
      u"00:01,000",
      u"00:00:01,",
      u"00:00:01.",
      u"00:00:01,04x",
      u"00:00:01,,000",
      u"00::01,000",
      u"00:00:",
      u"312749975:00:00,000",
      u"99999999999999999999:00:00,000",
      u"00:00:01:000",  // a fourth field
  };
  // "312749975" hours is 1125899910000000 ms, past 2^50 = 1125899906842624, while 312749974 hours
  // (1125899906400000) still fits. The 20-digit hour is capped as it is read, so it fails the hour
  // limit without overflowing.
  for (const char16_t* in : fail) EXPECT_FALSE(parseSrtClock(in)) << narrow(in);
}

// Hours are optional and the fraction must be exactly three digits after '.'. "00:013.567" shows
// that fields of any width are read.
TEST(ClockTimeParse, WebVttTimes) {
  const struct {
    const char16_t* in;
    int64_t ms;
  } cases[] = {
      {u"00:01.000", 1000},          {u"01:02:03.004", 3723004},     {u"1:02:03.004", 3723004},
      {u"100:00:00.000", 360000000}, {u"999:59:59.999", 3599999999}, {u"00:013.567", 13567},
  };
  for (const auto& c : cases) {
    const std::optional<ClockTime> time = parseVttClock(c.in);
    ASSERT_TRUE(time) << narrow(c.in);
    // A three-digit fraction is milliseconds under either ShortFraction.
    EXPECT_EQ(clockMs(*time, ShortFraction::Count), c.ms) << narrow(c.in);
  }
  // "00:01.00" has two fraction digits, below the three required. "0:00:00:01.000" stops after
  // three fields at a ':', which is not '.'.
  const char16_t* fail[] = {u"",      u"01.000",         u"00:01,000", u"00:01.00",   u"00:01.0000",
                            u"00:01", u"0:00:00:01.000", u"00:01.",    u" 00:01.000", u"00:01.000 "};
  for (const char16_t* in : fail) EXPECT_FALSE(parseVttClock(in)) << narrow(in);
}

// A file's fraction widths decide its short fractions: a centisecond writer's ".16" is 160 ms,
// a writer that drops leading zeros (",97", ",831") writes counts of milliseconds.
TEST(ClockTimeParse, FractionWidthsOfAFile) {
  const struct {
    std::vector<uint32_t> widths;  // 0: a time without fraction
    ShortFraction want;
  } cases[] = {
      {{}, ShortFraction::Decimal},      {{0, 0}, ShortFraction::Decimal}, {{2, 2, 0}, ShortFraction::Decimal},
      {{1, 1}, ShortFraction::Decimal},  {{3, 3}, ShortFraction::Count},   {{3, 2}, ShortFraction::Count},
      {{2, 3, 2}, ShortFraction::Count}, {{1, 2}, ShortFraction::Count},   {{0, 1, 0, 3}, ShortFraction::Count},
  };
  for (const auto& c : cases) {
    FractionWidths widths;
    // Only the width counts. Width 0 sets no bit, so {} and {0, 0} are both Decimal. {2, 3, 2}
    // sets two bits, giving Count, and {3, 3} is one width but three digits, also Count.
    for (uint32_t w : c.widths) widths.add(ClockTime{0, 0, w});
    EXPECT_EQ(widths.shortFraction(), c.want) << c.widths.size();
  }
}

TEST(ClockTimeParse, SubRipTimingLines) {
  const struct {
    const char16_t* in;
    int64_t start, end;  // decimal short fractions
  } cases[] = {
      {u"00:00:01,000 --> 00:00:02,000", 1000, 2000},      {u"00:10:17,192 - > 00:10:19,423", 617192, 619423},
      {u"00:00:01,000->00:00:02,000", 1000, 2000},         {u"00:00:01,000 -- > 00:00:02,000", 1000, 2000},
      {u"00:00:01,000 -\t- \t> 00:00:02,000", 1000, 2000}, {u"00:00:01,000-->00:00:02,000 X1:100 X2:200", 1000, 2000},
      {u"00:00:013,567 --> 00:00:14,901", 13567, 14901},   {u"00:00:01,000 --> 00:00:02,000{\\an8}", 1000, 2000},
  };
  for (const auto& c : cases) {
    const std::optional<TimingLine> line = parseSrtTimingLine(c.in);
    // The accepted cases include text after the end time, such as "X1:100" and "{\an8}", which is
    // left to the caller.
    ASSERT_TRUE(line) << narrow(c.in);
    EXPECT_EQ(clockMs(line->start, ShortFraction::Decimal), c.start) << narrow(c.in);
    EXPECT_EQ(clockMs(line->end, ShortFraction::Decimal), c.end) << narrow(c.in);
  }
  // "> " has no dash, "--->" has a third dash, "1 00:00:01" reads as one field, and "00:00:01;000"
  // ends its start time at ';', where no arrow begins.
  const char16_t* fail[] = {
      u"00:00:01,000 > 00:00:02,000",    u"00:00:01,000 ---> 00:00:02,000",
      u"00:00:01,000 => 00:00:02,000",   u"00:00:01,000 --> ",
      u"00:00:01,000 00:00:02,000",      u"00:00:01;000 --> 00:00:02;000",
      u"00:00:01,000 --> 00:00:02,0000", u"1 00:00:01,000 --> 00:00:02,000",
      u"00:00:01,000 <-- 00:00:02,000",
  };
  for (const char16_t* in : fail) EXPECT_FALSE(parseSrtTimingLine(in)) << narrow(in);
}

TEST(ClockTimeParse, WebVttTimingLines) {
  const struct {
    const char16_t* in;
    int64_t start, end;
    // rest is the index after the end time. It is 9 + 5 + 9 = 23, or 2 + 9 + 3 + 9 = 23 with
    // leading spaces and no spaces around the arrow; a trailing space is not counted, giving 29.
    size_t rest;
  } cases[] = {
      {u"00:01.000 --> 00:02.000", 1000, 2000, 23},
      {u"  00:01.000-->00:02.000 line:40% align:start", 1000, 2000, 23},
      {u"00:01.000 --> 00:02.000line:40%", 1000, 2000, 23},
      {u"01:00:01.000 --> 01:00:02.000 ", 3601000, 3602000, 29},
  };
  for (const auto& c : cases) {
    const std::optional<TimingLine> line = parseVttTimingLine(c.in);
    ASSERT_TRUE(line) << narrow(c.in);
    EXPECT_EQ(clockMs(line->start, ShortFraction::Count), c.start) << narrow(c.in);
    EXPECT_EQ(clockMs(line->end, ShortFraction::Count), c.end) << narrow(c.in);
    EXPECT_EQ(line->rest, c.rest) << narrow(c.in);
  }
  // The failures are "->" in place of "-->", commas as separators, a fourth fraction digit, a
  // missing end time and a leading "x".
  const char16_t* fail[] = {u"00:01.000 -> 00:02.000", u"00:01,000 --> 00:02,000", u"00:01.000 --> 00:02.0001",
                            u"00:01.000 -->", u"x 00:01.000 --> 00:02.000"};
  for (const char16_t* in : fail) EXPECT_FALSE(parseVttTimingLine(in)) << narrow(in);
}

TEST(ClockTimeParse, LinesPlainlyMeantAsTimingLines) {
  // Each of these fails both parsers yet is shaped as a timing line: ';' separators, four fraction
  // digits, "=>", "---", a leading cue number, or an em dash.
  const char16_t* timing[] = {
      u"00:00:01,000 --> 00:00:02,000", u"00:00:01;000 --> 00:00:02;000", u"00:00:01,0000 --> 00:00:02,000",
      u"00:00:01,000 => 00:00:02,000",  u"00:00:01,000 --- 00:00:02,000", u"1 00:00:01,000 --> 00:00:02,000",
      u"00:01,000 -> 00:02,000",        u"00:00:01:000 —> 00:00:02:000",  u"{\\an8}00:00:01,000 --> 00:00:02,000 x",
  };
  for (const char16_t* line : timing) EXPECT_TRUE(looksLikeTimingLine(line)) << narrow(line);
  // In "9:00 - 17:00" each clock run has one separator, below the two required, and the lone dash
  // has no '>'. "1,000,000" and "1.2.3" hold no ':' and fail the first check. Plain white space
  // between two times is not an arrow, and "10:30:15 -->" is followed by words.
  const char16_t* text[] = {
      u"",
      u"Hello --> there",
      u"9:00 - 17:00",
      u"9:00 -> 17:00",
      u"1,000,000 -> 2,000,000",
      u"00:00:01,000 - 00:00:02,000",
      u"00:00:01,000 00:00:02,000",
      u"Meet me at 10:30:15 --> the usual place",
      u"1.2.3 --> 1.2.4",
  };
  for (const char16_t* line : text) EXPECT_FALSE(looksLikeTimingLine(line)) << narrow(line);
}

}  // namespace
}  // namespace tav
