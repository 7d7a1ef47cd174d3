/*
 * Tests the SAMI style sheet reader: font-weight values, the bold rules gathered from the first
 * STYLE element, the class-then-paragraph lookup in isBoldClass, and the class languages read from
 * "lang" declarations. Most tests are tables of inputs with their expected results, with sheet
 * text wrapped in a small SAMI document by inStyle. Two further tests feed very large and random
 * inputs, to check that parsing reads the text only a few times and does not crash.
 */
#include "readers/smi_style_sheet.h"

#include <gtest/gtest.h>

#include "test_support/watched_text.h"
#include <map>
#include <string>

namespace tav {
namespace {

// Puts the sheet as the whole content of the only STYLE element, so each case's expectation
// depends on the sheet alone.
std::u16string inStyle(std::u16string_view sheet) {
  return u"<SAMI><HEAD><STYLE TYPE=\"text/css\">" + std::u16string(sheet) +
         u"</STYLE></HEAD><BODY></BODY></SAMI>";
}

// The cases probe trimming, letter case, the bold threshold at 600 (599 is normal), the signed
// 32-bit limits (2147483648 overflows and is not recognised) and any trailing text after a valid
// value.
TEST(ParseFontWeight, Values) {
  const struct {
    const char16_t* value;
    bool recognised;
    bool bold;
  } cases[] = {
      {u"bold", true, true},          {u"BOLDER", true, true},      {u" Bold ", true, true},
      {u"normal", true, false},       {u"lighter", true, false},    {u"600", true, true},
      {u"599", true, false},          {u"700", true, true},         {u"0", true, false},
      {u"+700", true, true},          {u"-700", true, false},       {u"2147483647", true, true},
      {u"-2147483648", true, false},  {u"2147483648", false, false}, {u"99999999999999999999", false, false},
      {u"700px", false, false},       {u"inherit", false, false},   {u"", false, false},
      {u"-", false, false},           {u"bold;", false, false},     {u"7 00", false, false},
  };
  for (const auto& c : cases) {
    const FontWeight w = parseFontWeight(c.value);
    // A failing case is identified by the length of its value.
    EXPECT_EQ(w.recognised, c.recognised) << std::u16string(c.value).size();
    EXPECT_EQ(w.bold, c.bold) << std::u16string(c.value).size();
  }
}

struct SheetCase {
  const char16_t* sheet;  // the content of the STYLE element
  bool hasDefaultBold;
  bool defaultBold;
  std::map<std::u16string, bool> classBold;
};

// A later rule for the same selector overwrites the earlier one. Only the first font-weight in a
// rule counts. "P.KRCC" lower-cases to "p.krcc", which is neither "p" nor a class, so it is
// ignored. Comment markers are removed before rules are split, so the last case becomes ".A  {
// font-weight:  bold }".
TEST(ParseSmiStyleSheet, Rules) {
  const SheetCase cases[] = {
      {u"<!-- P { font-weight: bold; } .KRCC { Name: Korean; } -->", true, true, {}},
      {u"P { font-weight: normal } .ENCC { font-weight: 700 }", true, false, {{u"encc", true}}},
      {u"P, .KRCC { font-weight: bold }", true, true, {{u"krcc", true}}},
      {u".KRCC { font-weight: bold } .KRCC { font-weight: normal }", false, false, {{u"krcc", false}}},
      {u".A { font-weight: 600 } .B { font-weight: 599 }", false, false, {{u"a", true}, {u"b", false}}},
      {u".A { font-weight: 700px } .B { font-weight: inherit }", false, false, {}},
      {u".A { FONT-WEIGHT : BOLD }", false, false, {{u"a", true}}},
      {u".A { font-weight: bold; font-weight: normal }", false, false, {{u"a", true}}},
      {u".A { color: red; font-weight:normal; }", false, false, {{u"a", false}}},
      {u"P.KRCC { font-weight: bold }", false, false, {}},
      {u"span, , .X { font-weight: bold }", false, false, {{u"x", true}}},
      {u"/* c */ .X { font-weight: bold }", false, false, {}},  // the comment is part of the selector
      {u"p { font-weight: bold } p { font-weight: lighter }", true, false, {}},
      {u"", false, false, {}},
      {u"no rules here", false, false, {}},
      {u"} .A { font-weight: bold }", false, false, {{u"a", true}}},  // a stray "}" is skipped
      {u".A { font-weight: bold", false, false, {}},                  // never closed
      {u"{ font-weight: bold } .B { font-weight: bold }", false, false, {{u"b", true}}},
      {u".A { x { font-weight: bold }", false, false, {{u"a", true}}},  // "{" inside declarations
      {u".A <!-- { font-weight: --> bold }", false, false, {{u"a", true}}},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(std::u16string(c.sheet).size());
    const SmiStyleSheet s = parseSmiStyleSheet(inStyle(c.sheet));
    EXPECT_EQ(s.hasDefaultBold, c.hasDefaultBold);
    // defaultBold is compared only when hasDefaultBold is set, because it means nothing otherwise.
    if (c.hasDefaultBold) {
      EXPECT_EQ(s.defaultBold, c.defaultBold);
    }
    EXPECT_EQ(s.classBold, c.classBold);
  }
}

// In "<style .a{...}</style>" the first ">" is the one closing "</style>", so no closing tag
// follows and nothing is found. A second STYLE element is never read, which is why the fourth case
// stays not bold.
TEST(ParseSmiStyleSheet, FindsTheFirstStyleElementOnly) {
  const struct {
    const char16_t* text;
    bool found;  // .a is bold
  } cases[] = {
      {u"<style>.a{font-weight:bold}</style>", true},
      {u"<STYLE type=text/css><!--\r\n.A {font-weight: bold}\r\n--></STYLE>", true},
      {u"<StYlE>.a{font-weight:bold}</sTyLe>", true},
      {u"<style>.a{font-weight:normal}</style><style>.a{font-weight:bold}</style>", false},
      {u"<style>.a{font-weight:bold}", false},            // never closed
      {u"<style .a{font-weight:bold}</style>", false},     // the tag swallows the rule
      {u".a{font-weight:bold}", false},                    // no STYLE element
      {u"<style></style>.a{font-weight:bold}", false},
      {u"<stylesheet>.a{font-weight:bold}</style>", true},  // "<style[^>]*>" takes it
  };
  for (const auto& c : cases) {
    const SmiStyleSheet s = parseSmiStyleSheet(c.text);
    EXPECT_EQ(isBoldClass(u"a", s), c.found) << std::u16string(c.text).size();
  }
}

// The lookup trims and lower-cases the class name. An empty name goes straight to the paragraph
// default.
TEST(IsBoldClass, ClassThenDefault) {
  SmiStyleSheet sheet;
  EXPECT_FALSE(isBoldClass(u"", sheet));
  EXPECT_FALSE(isBoldClass(u"krcc", sheet));
  sheet.classBold = {{u"krcc", true}, {u"encc", false}};
  EXPECT_TRUE(isBoldClass(u"krcc", sheet));
  EXPECT_TRUE(isBoldClass(u" KRCC ", sheet));
  EXPECT_FALSE(isBoldClass(u"encc", sheet));
  EXPECT_FALSE(isBoldClass(u"jpcc", sheet));
  sheet.hasDefaultBold = true;
  sheet.defaultBold = true;
  EXPECT_TRUE(isBoldClass(u"", sheet));
  EXPECT_TRUE(isBoldClass(u"jpcc", sheet));
  // An explicit normal rule for a class beats a bold default.
  EXPECT_FALSE(isBoldClass(u"encc", sheet));  // the class's own rule wins
}

// The .KRCC rule has no font-weight, so it gets no class entry and falls back to the bold P
// default.
TEST(ParseSmiStyleSheet, ParagraphBoldMakesEveryClassBold) {
  const SmiStyleSheet s =
      parseSmiStyleSheet(inStyle(u"<!-- P { font-weight: bold; } .KRCC { Name: Korean; } -->"));
  EXPECT_TRUE(isBoldClass(u"krcc", s));
  EXPECT_TRUE(isBoldClass(u"anything", s));
  EXPECT_TRUE(isBoldClass(u"", s));
}

// Inputs that would make the plain patterns rescan the rest of the text at every start
// position; each is read over a few times at most and gives the expected sheet.
TEST(ParseSmiStyleSheet, PathologicalInputStaysLinear) {
  const size_t n = 2'000'000;
  std::u16string manyOpenTags;
  for (size_t i = 0; i < n / 8; ++i) manyOpenTags += u"<style>x";
  std::u16string manyRules = u"<style>";
  for (size_t i = 0; i < n / 40; ++i) manyRules += u".c{font-weight    :    bold}";
  manyRules += u"</style>";
  std::u16string weights = u"<style>.c{";
  for (size_t i = 0; i < n / 16; ++i) weights += u"font-weight     ";
  weights += u"}</style>";
  struct Case {
    const char* name;
    std::u16string text;
    bool boldC;
  };
  // The open tags have no "</style>" after the first ">". The "no braces" text holds only a stray
  // "}". The "unclosed rule" never reaches a "}". The "many weights" case has no colon, so its
  // font-weight pattern never matches.
  const Case cases[] = {
      {"many open tags", manyOpenTags, false},
      {"no braces", u"<style>" + std::u16string(n, u'a') + u"}</style>", false},
      {"unclosed rule", u"<style>.a{" + std::u16string(n, u'a') + u"</style>", false},
      {"many rules", manyRules, true},
      {"many weights", weights, false},
  };
  for (const Case& c : cases) {
    const test::WatchedText text(c.text, 8);
    const SmiStyleSheet sheet = parseSmiStyleSheet(text.view());
    // This checks that the whole parse, pattern searches included, stays within the reading limit
    // set when the text was wrapped.
    EXPECT_TRUE(text.scannedAtMost(8)) << c.name;
    EXPECT_EQ(isBoldClass(u"c", sheet), c.boldC) << c.name;
    if (!c.boldC) {
      EXPECT_TRUE(sheet.classBold.empty()) << c.name;
    }
  }
}

// The pieces include a lone surrogate and a control character. The only result checked is a loose
// bound, so the test is about not crashing.
TEST(ParseSmiStyleSheet, GarbageDoesNotCrash) {
  static const char16_t* const kPieces[] = {u"<style>", u"</style>", u"{", u"}", u".a", u"p", u",",
                                            u"font-weight:", u"bold", u"700", u"<!--", u"-->",
                                            u" ", u"\xD800", u"\x01", u"x"};
  uint32_t seed = 12345;
  for (int round = 0; round < 50; ++round) {
    std::u16string garbage;
    for (int i = 0; i < 2000; ++i) {
      // A linear congruential step. Taking bits from 16 up avoids the short cycles of its low
      // bits.
      seed = seed * 1103515245u + 12345u;
      garbage += kPieces[(seed >> 16) % std::size(kPieces)];
    }
    const SmiStyleSheet s = parseSmiStyleSheet(garbage);
    EXPECT_LE(s.classBold.size(), garbage.size());
  }
}

// Only class selectors get a language, so the P rule adds nothing. "[a-z]+" stops at "-", which
// turns "ko-KR" into "ko". "jp" is mapped to "ja", and both selectors of ".JPCC, .JACC" receive
// it. "xx" is not a known code. In "xml:lang" the "lang" follows a ":", which the pattern does not
// accept before it.
TEST(SmiStyleSheet, ClassLanguagesFromLangDeclarations) {
  const std::u16string text =
      u"<SAMI><HEAD><STYLE TYPE=\"text/css\"><!--\n"
      u"P { margin-left:8pt; lang: ko-KR; }\n"
      u".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }\n"
      u".ENCC { Name:English; LANG: en-US; }\n"
      u".JPCC, .JACC { lang:jp }\n"
      u".XXCC { lang:xx-XX } .NOLANG { Name:None; xml:lang:en }\n"
      u"--></STYLE></HEAD><BODY></BODY></SAMI>";
  const Language ko = Language::fromCode("ko"), en = Language::fromCode("en"), ja = Language::fromCode("ja");
  const std::map<std::u16string, Language> expected = {{u"krcc", ko}, {u"encc", en}, {u"jpcc", ja}, {u"jacc", ja}};
  EXPECT_EQ(parseSmiClassLanguages(text), expected);
  // Without a STYLE element nothing is read, even when the body holds rule-like text.
  EXPECT_TRUE(parseSmiClassLanguages(u"<SAMI><BODY>.ENCC { lang:en-US }</BODY></SAMI>").empty());
}

}  // namespace
}  // namespace tav
