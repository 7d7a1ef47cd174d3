#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "markup/ass_override_tidy.h"
#include "markup/sami_to_ass.h"
#include "text/regex.h"
#include "text/strings.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::repeat;

using namespace std::string_literals;

// The clean-up applied literally: one pass of the six replacements, repeated until a pass
// changes nothing. Slow on purpose; the fast version must give the same text.
std::u16string referenceTidy(std::u16string_view text, int32_t base) {
  static const Regex colour(u"\\{\\\\c&H00FFFFFF&\\}((?:\\\\N|\\{[^}]*\\})*)(\\{\\\\c[^}]+\\})",
                            Regex::kIgnoreCase);
  static const Regex italic(u"\\{\\\\i0\\}((?:\\\\N|\\{[^}]*\\})*)(\\{\\\\i1\\})");
  static const Regex bold(u"\\{\\\\b0\\}((?:\\\\N|\\{[^}]*\\})*)(\\{\\\\b1\\})");
  static const Regex underline(u"\\{\\\\u0\\}((?:\\\\N|\\{[^}]*\\})*)(\\{\\\\u1\\})");
  static const Regex strikeOut(u"\\{\\\\s0\\}((?:\\\\N|\\{[^}]*\\})*)(\\{\\\\s1\\})");
  static std::map<int32_t, std::unique_ptr<Regex>> sizes;  // the test runs on one thread
  auto& size = sizes[base];
  if (!size)
    size = std::make_unique<Regex>(u"\\{\\\\fs" + toDecimal(base) + u"\\}((?:\\\\N|\\{[^}]*\\})*)(\\{\\\\fs\\d+\\})");
  const Regex* patterns[] = {&colour, &italic, &bold, &underline, &strikeOut, size.get()};
  std::u16string current(text);
  for (bool changed = true; changed;) {
    changed = false;
    for (const Regex* pattern : patterns) {
      std::u16string next = pattern->replaceAll(current, u"$1$2");
      if (next != current) {
        current.swap(next);
        changed = true;
      }
    }
  }
  return current;
}

std::string show(std::u16string_view s) { return utf16ToUtf8(s); }

struct TidyCase {
  std::u16string text;
  std::u16string expected;
  int32_t base = 75;
};

TEST(TidyOverrides, RemovesResetsThatAreImmediatelyUndone) {
  const TidyCase cases[] = {
      {u"{\\i1}A{\\i0}\\N{\\i1}B", u"{\\i1}A\\N{\\i1}B"},
      {u"{\\c&H00FFFFFF&}{\\c&H0000FF&}x", u"{\\c&H0000FF&}x"},
      {u"{\\fs75}{\\fs12}x", u"{\\fs12}x"},
      {u"{\\b0}x{\\b1}", u"{\\b0}x{\\b1}"},  // text lies between
      {u"{\\i0} {\\i1}", u"{\\i0} {\\i1}"},  // so does a space
      {u"{\\i0}{\\b1}\\N{\\an8}\\N{\\i1}x", u"{\\b1}\\N{\\an8}\\N{\\i1}x"},
      {u"x{\\u0}{\\s0}{\\u1}{\\s1}y", u"x{\\u1}{\\s1}y"},
      {u"{\\i0}{\\i0}{\\i0}{\\i1}", u"{\\i1}"},
      {u"{\\i0}{\\i1}{\\i0}", u"{\\i1}{\\i0}"},  // the last reset is not undone
      {u"{\\i0}{\\b1}", u"{\\i0}{\\b1}"},            // another property
      {u"{\\I0}{\\I1}", u"{\\I0}{\\I1}"},            // only the colour test ignores case
      {u"{\\c&h00ffffff&}{\\C&H0000FF&}", u"{\\C&H0000FF&}"},
      {u"{\\c&H00FFFFFF&}{\\c&H00FFFFFF&}", u"{\\c&H00FFFFFF&}"},  // a reset also sets
      {u"{\\c&H00FFFFFF&}{\\c}", u"{\\c&H00FFFFFF&}{\\c}"},       // "{\c}" sets nothing
      {u"{\\c&HFFFFFF&}{\\c&H0000FF&}", u"{\\c&HFFFFFF&}{\\c&H0000FF&}"},
      {u"{\\fs75}{\\fs75}", u"{\\fs75}"},
      {u"{\\fs75}{\\fs12}", u"{\\fs75}{\\fs12}", 12},
      {u"{\\fs12}{\\fs75}", u"{\\fs75}", 12},
      {u"{\\fs-5}{\\fs12}", u"{\\fs12}", -5},
      {u"{\\fs75}{\\fs}", u"{\\fs75}{\\fs}"},
      // A backslash with a lower-case n only counts as a line break for the colour test.
      {u"{\\i0}\\n{\\i1}", u"{\\i0}\\n{\\i1}"},
      {u"{\\c&H00FFFFFF&}\\n{\\c&H0000FF&}", u"\\n{\\c&H0000FF&}"},
      // Unterminated and nested blocks.
      {u"{\\i0}{\\i1", u"{\\i0}{\\i1"},
      {u"{\\i0}{x}{\\i1}", u"{x}{\\i1}"},
      {u"{\\i0}{x{\\i0}{\\i1}", u"{x{\\i1}"},
      {u"{\\i0}{x{\\c&H00FFFFFF&}\\n{\\c&H0000FF&}{\\i1}", u"{x\\n{\\c&H0000FF&}{\\i1}"},
      {u"", u""},
      {u"no blocks", u"no blocks"},
  };
  for (const TidyCase& c : cases) {
    EXPECT_EQ(show(tidyOverrides(c.text, c.base)), show(c.expected)) << show(c.text);
    EXPECT_EQ(show(referenceTidy(c.text, c.base)), show(c.expected)) << "reference: " << show(c.text);
  }
}

// Pieces that make ordinary override text and every awkward shape around it: unclosed and
// nested braces, stray "}" and "\", resets of every kind, setters that are resets themselves.
const std::vector<std::u16string>& pieces() {
  static const std::vector<std::u16string> all = {
      u"{\\i0}", u"{\\i1}", u"{\\b0}", u"{\\b1}", u"{\\u0}", u"{\\u1}", u"{\\s0}", u"{\\s1}",
      u"{\\c&H00FFFFFF&}", u"{\\C&h00ffffff&}", u"{\\c&H0000FF&}", u"{\\c}", u"{\\c", u"{\\C",
      u"{\\fs75}", u"{\\fs12}", u"{\\fs}", u"{\\fs0}", u"{\\fs-5}", u"{\\fs", u"{\\an8}",
      u"\\N", u"\\", u"N", u"{", u"}", u"x", u" ", u"{\\i0", u"{\\i1", u"i0}", u"\\n"};
  return all;
}

TEST(TidyOverrides, MatchesTheRepeatedPassesOnManySmallInputs) {
  const auto& all = pieces();
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
  std::uniform_int_distribution<int> length(1, 14);
  const int32_t bases[] = {75, 12, 0, -5};
  int differences = 0;
  for (int round = 0; round < 60000 && differences < 10; ++round) {
    std::u16string text;
    int n = length(random);
    for (int i = 0; i < n; ++i) text += all[pick(random)];
    int32_t base = bases[round % 4];
    std::u16string expected = referenceTidy(text, base);
    std::u16string actual = tidyOverrides(text, base);
    if (actual != expected) {
      ++differences;
      ADD_FAILURE() << "B=" << base << " text: " << show(text) << "\n expected: " << show(expected)
                    << "\n actual:   " << show(actual);
    }
  }
}

TEST(TidyOverrides, MatchesTheRepeatedPassesOnAllShortInputs) {
  const auto& all = pieces();
  int differences = 0;
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = 0; b < all.size(); ++b)
      for (size_t c = 0; c < all.size() && differences < 10; ++c) {
        std::u16string text = all[a] + all[b] + all[c];
        int32_t base = (a + b + c) % 2 ? 75 : 0;
        if (tidyOverrides(text, base) != referenceTidy(text, base)) {
          ++differences;
          ADD_FAILURE() << "B=" << base << " text: " << show(text);
        }
      }
}

// Regression: the repeated passes remove one reset per pass, so these took one pass over the
// whole text per removed reset. They must now finish at once.
TEST(TidyOverrides, ManyUndoneResetsNeedNoPassEach) {
  std::u16string ass = samiMarkupToAss(repeat(u"<i></i>", 100000), 75);
  ASSERT_EQ(ass, repeat(u"{\\i1}{\\i0}", 100000));
  EXPECT_EQ(tidyOverrides(stripTrailingResets(ass, 75), 75), repeat(u"{\\i1}", 100000));

  EXPECT_EQ(tidyOverrides(repeat(u"{\\c&H00FFFFFF&}", 200000) + u"{\\c&H0000FF&}x", 75), u"{\\c&H0000FF&}x");

  const std::u16string allKinds = u"{\\i0}{\\b0}{\\u0}{\\s0}{\\fs75}{\\c&H00FFFFFF&}\\N";
  const std::u16string setters = u"{\\i1}{\\b1}{\\u1}{\\s1}{\\fs12}{\\c&H0000FF&}x";
  EXPECT_EQ(tidyOverrides(repeat(allKinds, 50000) + setters, 75), repeat(u"\\N", 50000) + setters);

  // Colour resets behind "\n" breaks, and nested blocks whose removal joins the pieces.
  EXPECT_EQ(tidyOverrides(repeat(u"{\\c&H00FFFFFF&}\\n", 100000) + u"{\\c}{\\c&H0000FF&}", 75),
            repeat(u"\\n", 100000) + u"{\\c}{\\c&H0000FF&}");
  const std::u16string nested = repeat(u"{\\i0}{x{\\c&H00FFFFFF&}\\n", 50000) + u"{\\c&H0000FF&}{\\i1}";
  EXPECT_EQ(tidyOverrides(nested, 75), repeat(u"{x\\n", 50000) + u"{\\c&H0000FF&}{\\i1}");
  // The same shapes, small enough for the literal passes.
  for (const std::u16string& piece : {u"{\\i0}{x{\\c&H00FFFFFF&}\\n"s, u"{\\i0}{\\c&H00FFFFFF&}{x"s,
                                      u"{x{\\i0}{\\b0}\\N"s, u"{\\c&H00FFFFFF&}{\\i0}\\n"s}) {
    std::u16string text = repeat(piece, 40) + u"{\\c&H0000FF&}{\\b1}{\\i1}";
    EXPECT_EQ(show(tidyOverrides(text, 75)), show(referenceTidy(text, 75))) << show(piece);
  }
}

TEST(TidyOverrides, SurvivesUnterminatedBlocksAndGarbage) {
  EXPECT_EQ(tidyOverrides(repeat(u"{", 1000000), 75), repeat(u"{", 1000000));
  EXPECT_EQ(tidyOverrides(repeat(u"{\\i0}{", 200000), 75), repeat(u"{\\i0}{", 200000));
  EXPECT_EQ(tidyOverrides(repeat(u"}{\\i0", 200000), 75), repeat(u"}{\\i0", 200000));
  const std::u16string breaks = u"{\\i0}" + repeat(u"\\n", 1000000) + u"{\\i1}";
  EXPECT_EQ(tidyOverrides(breaks, 75), breaks);
  std::u16string garbage;
  const auto& all = pieces();
  unsigned state = 7;
  while (garbage.size() < 2000000) {
    state = state * 1103515245u + 12345u;
    garbage += all[(state >> 16) % all.size()];
  }
  EXPECT_NO_THROW(tidyOverrides(garbage, 75));
}

}  // namespace
}  // namespace tav
