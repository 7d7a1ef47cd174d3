#include "markup/named_styles.h"

#include "markup/style_state_test_support.h"
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/strings.h"

namespace tav {
namespace {

const StyleState kItalic = state(u"", false, true);
const StyleState kBold = state(u"", true);
const StyleState kBoldItalic = state(u"", true, true);
const StyleState kYellow = state(u"&H00FFFF&");

TEST(HasVisibleTextAt, Table) {
  const struct {
    const char16_t* text;
    size_t pos;
    bool visible;
  } cases[] = {
      {u"\\N\\N{\\i1}x", 0, false}, {u"\\N x", 0, true},  {u"abc", 3, false}, {u"abc", 99, false},
      {u"", 0, false},              {u"\\N", 0, false},    {u"\\", 0, true},   {u"\\n", 0, true},
      {u"{\\i1}x", 0, false},       {u"{\\i1}x", 5, true}, {u"\\N\\Nx", 0, true},
      {u"{", 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hasVisibleTextAt(c.text, c.pos), c.visible) << std::u16string(c.text).size() << " " << c.pos;
}

TEST(CountStyleStates, Table) {
  const struct {
    const char16_t* text;
    StyleCounts counts;
  } cases[] = {
      {u"{\\i1}Hello", {{kItalic, 1}}},
      {u"{\\i1}A{\\i0}B{\\i1}C", {{kItalic, 2}}},
      {u"{\\i1}{\\an8}A", {}},                          // an unrecognised block
      {u"{\\i1}", {}},                                  // no visible text follows
      {u"{\\i1}\\N\\N", {}},
      {u"{\\i1}\\N{\\b1}A", {{kBoldItalic, 1}}},        // the first run only precedes a break and a run
      {u"{\\i1}A{\\i1}B", {{kItalic, 1}}},              // the second run repeats the state
      {u"{\\i1}{\\b1}A", {{kBoldItalic, 1}}},
      {u"{\\i1}{\\i0}A", {}},                           // back to the default
      {u"{\\b1}A{\\an8}{\\b0}B{\\b1}C", {{kBold, 1}}},  // the mixed run leaves the state alone
      {u"{\\b1}A{\\i1}B{\\r}C{\\b1}D", {{kBold, 2}, {kBoldItalic, 1}}},
      {u"{\\c&H00FFFF&}A{\\c&H00FFFFFF&}B{\\c&H00FFFF&}C", {{kYellow, 2}}},
      {u"{\\fs75}A", {}},                               // the base size is the default
      {u"{\\fs12}A", {{state(u"", false, false, false, false, 12), 1}}},
      {u"{\\i1}A{\\b1", {{kItalic, 1}}},                // an unclosed block ends the walk uncounted
      {u"{\\i1}A{\\b1}B{", {{kItalic, 1}, {kBoldItalic, 1}}},
      {u"x{\\i1} ", {{kItalic, 1}}},                    // a space is visible text
      {u"plain \\N text", {}},
  };
  for (const auto& c : cases) {
    StyleCounts counts;
    countStyleStates(c.text, counts, 75);
    EXPECT_EQ(counts, c.counts) << std::u16string(c.text).size();
  }
}

TEST(CountStyleStates, AddsUpOverTheTextsOfADocument) {
  StyleCounts counts;
  for (const char16_t* text : {u"{\\i1}A", u"{\\i1}B", u"{\\c&H00FFFF&}C"}) countStyleStates(text, counts, 75);
  EXPECT_EQ(counts, (StyleCounts{{kItalic, 2}, {kYellow, 1}}));
  const NamedStyles named = chooseNamedStyles(counts);
  EXPECT_EQ(named, (NamedStyles{{kItalic, u"Italic"}}));
}

TEST(ChooseNamedStyles, NamesAndSuffixes) {
  const struct {
    StyleCounts counts;
    NamedStyles named;
  } cases[] = {
      {{}, {}},
      {{{kItalic, 1}}, {}},
      {{{kItalic, 2}, {kBold, 1}}, {{kItalic, u"Italic"}}},
      {{{state(u"&H0000FF&", true), 3}, {kYellow, 2}},
       {{state(u"&H0000FF&", true), u"Clr_FF0000_Bold"}, {kYellow, u"Clr_FFFF00"}}},
      // Two states that name themselves "Custom": the one counted more often keeps the base name.
      {{{state(u"&HFF&"), 2}, {state(u"&H00FF&"), 5}},
       {{state(u"&H00FF&"), u"Custom"}, {state(u"&HFF&"), u"Custom_2"}}},
      // Equal counts: state order decides ("&H00FF&" sorts before "&HFF&").
      {{{state(u"&HFF&"), 2}, {state(u"&H00FF&"), 2}},
       {{state(u"&H00FF&"), u"Custom"}, {state(u"&HFF&"), u"Custom_2"}}},
      // "&H0000FF&" and "&h0000ff&" are different states with the same name.
      {{{state(u"&H0000FF&"), 2}, {state(u"&h0000ff&"), 4}, {state(u"&H0000FF&&"), 3}},
       {{state(u"&h0000ff&"), u"Clr_FF0000"}, {state(u"&H0000FF&&"), u"Clr_FF0000_2"},
        {state(u"&H0000FF&"), u"Clr_FF0000_3"}}},
      {{{state(u"", false, false, false, false, 14), 2}, {state(u"", false, true, false, false, 14), 2}},
       {{state(u"", false, false, false, false, 14), u"Fs14"},
        {state(u"", false, true, false, false, 14), u"Italic_Fs14"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(chooseNamedStyles(c.counts), c.named) << (&c - cases);
}

TEST(ChooseNamedStyles, ManyStatesSharingABaseNameGetConsecutiveSuffixes) {
  StyleCounts counts;
  const int n = 20000;
  for (int i = 0; i < n; ++i) counts[state(u"&H" + toDecimal(i) + u"&")] = 2;  // all "Custom"
  const NamedStyles named = chooseNamedStyles(counts);
  ASSERT_EQ(named.size(), size_t(n));
  std::set<std::u16string> names;
  for (const auto& entry : named) names.insert(entry.second);
  EXPECT_EQ(names.size(), size_t(n));
  EXPECT_TRUE(names.count(u"Custom"));
  EXPECT_TRUE(names.count(u"Custom_" + toDecimal(n)));
  EXPECT_FALSE(names.count(u"Custom_" + toDecimal(n + 1)));
  EXPECT_FALSE(names.count(u"Default"));
}

TEST(CanBeNamedStyle, Table) {
  const struct {
    StyleState state;
    bool ok;
  } cases[] = {
      {kItalic, true},
      {kYellow, true},
      {state(u"&habcdef&"), true},
      {state(u"", false, false, false, false, 12), true},
      {state(u"&HFF&"), false},         // a style line would show white
      {state(u"&H0000FF"), false},
      {state(u"&H800000FF&"), false},   // alpha digits
      {state(u"&Hzz0000&"), false},
      {state(u"&H00,0FF&"), false},     // a comma would split the style line
      {state(u"lip(0,0,1,1)"), false},
      {state(u"#0000FF&&"), false},
      {state(u"", false, false, false, false, -5), false},  // a style size cannot be negative
  };
  for (const auto& c : cases) EXPECT_EQ(canBeNamedStyle(c.state), c.ok) << (&c - cases);
}

TEST(LeadingUniformStyle, Table) {
  using Result = std::optional<std::pair<StyleState, std::u16string>>;
  const struct {
    const char16_t* text;
    Result result;
  } cases[] = {
      {u"{\\i1}{\\c&H00FFFF&}Hello\\NWorld", std::make_pair(state(u"&H00FFFF&", false, true), u"Hello\\NWorld")},
      {u"{\\i1}Hello{\\b1}x", std::nullopt},
      {u"{\\b0}Hello", std::nullopt},
      {u"Hello", std::nullopt},
      {u"{\\i1}", std::nullopt},
      {u"{\\b1}{\\i1}{\\u1}{\\s1}{\\fs14}x", std::make_pair(state(u"", true, true, true, true, 14), u"x")},
      {u"{\\c&H00FFFFFF&}x", std::make_pair(state(u"&H00FFFFFF&"), u"x")},  // as written
      {u"{\\fs75}x", std::make_pair(state(u"", false, false, false, false, 75), u"x")},
      {u"{\\fs0}x", std::nullopt},                                         // nothing set
      {u"{\\fs12}{\\fs14}x", std::make_pair(state(u"", false, false, false, false, 14), u"x")},
      {u"{\\i1}{\\fscx150}x", std::nullopt},                                // not a size
      {u"{\\i1}{\\fs}x", std::nullopt},
      {u"{\\i1}{\\fs99999999999}x", std::nullopt},                         // overflowing size
      {u"{\\i1}{\\fs-2}x", std::nullopt},                                  // a relative size
      {u"{\\i1}{\\fs+2}x", std::nullopt},
      {u"{\\i1}{\\fs 12}x", std::nullopt},
      {u"{\\i1}{\\fs12.5}x", std::make_pair(state(u"", false, true, false, false, 12), u"x")},
      {u"{\\i1}{\\an8}x", std::nullopt},
      {u"{\\i1}{\\r}x", std::nullopt},
      {u"{\\i1}{\\c}x", std::nullopt},
      {u"{\\i1}{x", std::nullopt},                                          // unclosed
      {u"{\\i1}x}", std::make_pair(kItalic, u"x}")},
      {u"{\\i1} ", std::make_pair(kItalic, u" ")},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingUniformStyle(c.text), c.result) << (&c - cases);
}

struct SubstituteCase {
  const char16_t* text;
  NamedStyles named;
  const char16_t* out;
};

TEST(SubstituteNamedStyles, Table) {
  const NamedStyles italic{{kItalic, u"Italic"}};
  const NamedStyles bold{{kBold, u"Bold"}};
  const NamedStyles both{{kItalic, u"Italic"}, {kBoldItalic, u"Bold_Italic"}};
  const SubstituteCase cases[] = {
      {u"A{\\i1}B{\\i0}C", italic, u"A{\\rItalic}B{\\rDefault}C"},
      {u"A{\\i1}B{\\i0}C", {}, u"A{\\i1}B{\\i0}C"},                  // no names: unchanged
      {u"{\\i1}{\\an8}A{\\i0}B", {}, u"{\\i1}{\\an8}A{\\i0}B"},
      {u"{\\i1}A{\\i1}B", italic, u"{\\rItalic}AB"},                 // a run repeating the state
      {u"A{\\i1}B{\\i0}C", bold, u"A{\\i1}B{\\rDefault}C"},          // italic has no name
      {u"{\\i1}A{\\b1}B{\\i0}C", both, u"{\\rItalic}A{\\rBold_Italic}B{\\i0}C"},
      {u"{\\i1}A{\\b1}B{\\b0}C", both, u"{\\rItalic}A{\\rBold_Italic}B{\\rItalic}C"},
      {u"{\\i1}A{\\i0}", italic, u"{\\rItalic}A"},                   // trailing run dropped
      {u"A\\N{\\i1}B", italic, u"A\\N{\\rItalic}B"},
      // A run dropped before a break keeps its blocks for the run that writes its own.
      {u"{\\i1}\\N{\\b1}Hi", italic, u"\\N{\\i1}{\\b1}Hi"},
      {u"{\\i1}\\N{\\b1}\\N{\\u1}Hi", italic, u"\\N\\N{\\i1}{\\b1}{\\u1}Hi"},
      // ... or writes them on their own when the next run changes nothing ...
      {u"{\\i1}\\N{\\i1}Hi", bold, u"\\N{\\i1}Hi"},
      // ... and a reset makes them moot.
      {u"{\\b1}\\N{\\b0}{\\i1}Hi", italic, u"\\N{\\rItalic}Hi"},
      {u"{\\b1}\\N{\\b0}Hi", italic, u"\\N{\\rDefault}Hi"},
      {u"{\\i1}\\N{\\b1}\\N{\\i0}{\\b0}Hi", italic, u"\\N\\N{\\rDefault}Hi"},
      {u"{\\b1}\\N{\\i1}Hi", italic, u"\\N{\\b1}{\\i1}Hi"},          // {bold, italic} has no name
      {u"x{\\b1}\\N{\\i0}Hi", italic, u"x\\N{\\b1}Hi"},             // the state stays {bold}
      // A run with an unrecognised block is written as it is but still moves the state.
      {u"{\\i1}{\\an8}A{\\i0}B", italic, u"{\\i1}{\\an8}A{\\rDefault}B"},
      {u"{\\an8}{\\i1}A{\\i1}B", italic, u"{\\an8}{\\i1}AB"},
      {u"{\\an8}A{\\i1}B", italic, u"{\\an8}A{\\rItalic}B"},
      {u"{\\i1}\\N{\\an8}Hi", italic, u"\\N{\\i1}{\\an8}Hi"},        // dropped run flushed before it
      // An unclosed block: the rest is kept as it is, after any pending blocks.
      {u"{\\i1}A{\\b1", italic, u"{\\rItalic}A{\\b1"},
      {u"{\\b1}\\N{x", italic, u"\\N{\\b1}{x"},
      {u"{\\i1}{x", italic, u"{\\i1}{x"},
      // White and the base size are the default state.
      {u"{\\c&H00FFFF&}A{\\c&H00FFFFFF&}B", {{kYellow, u"Clr_FFFF00"}}, u"{\\rClr_FFFF00}A{\\rDefault}B"},
      {u"{\\fs12}A{\\fs75}B", {{state(u"", false, false, false, false, 12), u"Fs12"}}, u"{\\rFs12}A{\\rDefault}B"},
      {u"{\\b1}A", italic, u"{\\b1}A"},
      {u"plain text\\Nline", italic, u"plain text\\Nline"},
      {u"", italic, u""},
  };
  for (const SubstituteCase& c : cases)
    EXPECT_EQ(substituteNamedStyles(c.text, c.named, 75), c.out) << (&c - cases);
}

// Thousands of override blocks and a multi-megabyte text: every walk stays linear.
TEST(NamedStyles, LongTextsStayLinear) {
  std::u16string blocks;
  for (int i = 0; i < 200000; ++i) blocks += (i % 2 == 0) ? u"{\\i1}x{\\b1}\\N" : u"{\\i0}{\\b0}y\\N\\N";
  std::u16string oneRun;
  for (int i = 0; i < 300000; ++i) oneRun += u"{\\i1}{\\i0}";
  oneRun += u"Hi";
  const std::u16string breaks = u"{\\i1}" + std::u16string(5'000'000 / 2, u'\\') + u"x";
  std::u16string manyBreaks = u"{\\i1}";
  for (int i = 0; i < 1'000'000; ++i) manyBreaks += u"\\N";
  manyBreaks += u"{\\b1}Hi";
  const std::u16string unclosed = u"x" + std::u16string(2'500'000, u'{');
  const std::u16string plain(5'000'000, u'a');
  for (const std::u16string* text :
       std::initializer_list<const std::u16string*>{&blocks, &oneRun, &breaks, &manyBreaks, &unclosed, &plain}) {
    StyleCounts counts;
    countStyleStates(*text, counts, 75);
    const NamedStyles named = chooseNamedStyles(counts);
    const std::u16string out =
        substituteNamedStyles(*text, named.empty() ? NamedStyles{{kItalic, u"Italic"}} : named, 75);
    EXPECT_LE(out.size(), 2 * text->size() + 16);
    (void)leadingUniformStyle(*text);
  }
  StyleCounts counts;
  countStyleStates(blocks, counts, 75);
  // "{\\b1}" is followed only by a break and a run: never counted.
  EXPECT_EQ(counts, (StyleCounts{{kItalic, 100000}}));
}

}  // namespace
}  // namespace tav
