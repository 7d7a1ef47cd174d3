#include "text/regex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "test_support/watched_text.h"

namespace tav {
namespace {

struct SearchCase {
  const char16_t* pattern;
  int flags;
  const char16_t* subject;
  bool found;
  const char16_t* whole;  // the text of group 0 when found
};

TEST(Regex, SearchHasEcmaScriptMeaning) {
  const SearchCase cases[] = {
      {u"\\s+", 0, u"a\u00A0\u3000b", true, u"\u00A0\u3000"},   // \s is the wide white-space set
      {u"\\s", 0, u"a\u0085b", false, u""},                     // NEL is not white space
      {u"[\\s\\S]+", 0, u"a\nb", true, u"a\nb"},
      {u"[^\\s]+", 0, u"\u00A0xy ", true, u"xy"},
      {u"\\d+", 0, u"a\uFF11\uFF12 42", true, u"42"},            // full-width digits are no \d
      {u"\\w+", 0, u"\u00E9t\u00E9", true, u"t"},                // \w is ASCII
      {u"abc", Regex::kIgnoreCase, u"xABCx", true, u"ABC"},
      {u"\u00E9", Regex::kIgnoreCase, u"\u00C9", false, u""},    // only ASCII folds
      {u"a.c", 0, u"a\rc a\u2028c abc", true, u"abc"},           // "." stops at line terminators
      {u"end$", 0, u"end\nend", true, u"end"},
      {u"^x", 0, u"yx", false, u""},
      {u"[가-힣]+", 0, u"ab한글cd", true, u"한글"},
  };
  for (const SearchCase& c : cases) {
    Regex re(c.pattern, c.flags);
    RegexMatch m;
    std::u16string_view subject = c.subject;
    ASSERT_EQ(re.search(subject, m), c.found) << std::u16string(c.pattern).size();
    if (c.found) {
      EXPECT_EQ(m.str(subject), std::u16string_view(c.whole));
    }
  }
}

TEST(Regex, DollarMatchesOnlyAtTheVeryEnd) {
  Regex re(u"b$");
  RegexMatch m;
  std::u16string_view s = u"ab\nab";
  ASSERT_TRUE(re.search(s, m));
  EXPECT_EQ(m.position(), 4u);
}

TEST(Regex, FullMatchBacktracksToCoverTheWholeSubject) {
  Regex re(u"(a|ab)(c|bcd)");
  EXPECT_TRUE(re.fullMatch(u"abcd"));
  EXPECT_FALSE(re.fullMatch(u"abcdx"));
}

TEST(Regex, ReplaceAllExpandsGroupsAndMovesOnAfterEmptyMatches) {
  EXPECT_EQ(Regex(u"(\\w)(\\d)").replaceAll(u"a1 b2", u"$2$1"), u"1a 2b");
  EXPECT_EQ(Regex(u"(x)?y").replaceAll(u"y", u"[$1]"), u"[]");
  EXPECT_EQ(Regex(u"x*").replaceAll(u"ab", u"-"), u"-a-b-");
  EXPECT_EQ(Regex(u"a").replaceAll(u"aa", u"$$&$&"), u"$&a$&a");
}

TEST(Regex, ForEachVisitsSuccessiveMatches) {
  std::u16string_view s = u"1,22,333";
  std::vector<std::u16string_view> seen;
  Regex(u"\\d+").forEach(s, [&](const RegexMatch& m) { seen.push_back(m.str(s)); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], u"333");
}

TEST(Regex, UnsetGroupsReportNoText) {
  Regex re(u"(a)|(b)");
  RegexMatch m;
  std::u16string_view s = u"b";
  ASSERT_TRUE(re.search(s, m));
  EXPECT_FALSE(m.matched(1));
  EXPECT_EQ(m.str(s, 1), u"");
  EXPECT_EQ(m.str(s, 2), u"b");
}

// Backtracking engines that recurse per character crash on long inputs; this one must not.
TEST(Regex, LazyScanOverMegabytesDoesNotOverflow) {
  const test::WatchedText big(std::u16string(4 << 20, u'x'));
  Regex re(u"x([\\s\\S]*?)(?=\\r?\\n\\s*\\r?\\n|$)");
  RegexMatch m;
  ASSERT_TRUE(re.search(big.view(), m));
  EXPECT_EQ(m.end(), big.view().size());
  EXPECT_TRUE(big.scannedAtMost(2));
}

// Regression: the per-thread match state once lived in a thread_local object with a
// destructor, which crashed worker threads as they ended in the mingw-w64 build.
TEST(Regex, ThreadsThatMatchedEndCleanly) {
  static const Regex re(u"(\\d+)-(\\d+)");
  for (int round = 0; round < 30; ++round) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([] {
        RegexMatch m;
        EXPECT_TRUE(re.search(u"a 12-34 b", 0, m));
      });
    }
    for (std::thread& t : threads) t.join();
  }
}

}  // namespace
}  // namespace tav
