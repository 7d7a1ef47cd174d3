/*
 * Checks the English and Korean wording for each kind of loss. Checks that cut credits alone give
 * no warning text and no warns(). Checks the majority rule of mostTimingsUnread. Checks that
 * convertText records credits cut from both ends of an SRT file for three targets.
 */
#include "app/account.h"

#include <gtest/gtest.h>

#include "app/conversion.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;

TEST(Account, WarningLinesSayWhatWasLostAndWhere) {
  Account unread;
  // The braces follow ReadNotes: two unread timing lines, 10 timing lines, 2 cues dropped.
  unread.read = {{{612, u"00:10:17,192 - > 00:10:19,423"}, {700, u"x"}}, 10, 2};
  Account replaced;
  replaced.replacedCharacters = 1;
  Account dual;
  dual.noSecondLanguage = true;
  Account credits;
  credits.creditsCut = {u"Sync by Kim"};
  const struct {
    const Account& account;
    const char* line;
    const char* summary;
  } cases[] = {
      {unread, "2 timing lines not understood, 2 cues dropped (line 612: \"00:10:17,192 - > 00:10:19,423\")",
       "시간 줄 2개를 읽지 못함(612번째 줄)"},
      {replaced, "1 character replaced in decoding (shown as \xEF\xBF\xBD)", "글자 1개를 해석하지 못함"},
      {dual, "no second language for the two-language file", "두 번째 언어가 없음"},
      {credits, "", ""},  // cutting credits is the program's job: no warning
  };
  for (const auto& c : cases) {
    EXPECT_EQ(narrow(warningLine(c.account)), c.line);
    EXPECT_EQ(narrow(warningSummary(c.account)), c.summary);
    // warns() must be true exactly when the English line is not empty.
    EXPECT_EQ(c.account.warns(), *c.line != '\0');
  }
  // After add, the summary keeps the fixed order of the parts, joined with ", ".
  Account all = unread;
  all.add(replaced);
  all.add(dual);
  EXPECT_EQ(narrow(warningSummary(all)),
            "시간 줄 2개를 읽지 못함(612번째 줄), 글자 1개를 해석하지 못함, 두 번째 언어가 없음");
}

TEST(Account, MostTimingsUnreadFailsTheFile) {
  EXPECT_FALSE(mostTimingsUnread({}));
  // One unread line of two is half, not most, so the file is kept.
  EXPECT_FALSE(mostTimingsUnread({{{1, u"a"}}, 2, 1}));
  // Two unread lines of three is most, so the file fails.
  EXPECT_TRUE(mostTimingsUnread({{{1, u"a"}, {5, u"b"}}, 3, 2}));
}

// Credits cut at both ends are in the account, in every target and in a same-format copy.
TEST(Account, CreditsCutAreAccounted) {
  // The first and last cues are credits (a sync line and a web address), and the middle one is
  // dialogue that must stay.
  const std::u16string srt =
      u"1\n00:00:01,000 --> 00:00:02,000\nSync by Kim\n\n2\n00:00:03,000 --> 00:00:04,000\nHello there\n\n"
      u"3\n00:00:05,000 --> 00:00:06,000\nwww.example.com\n";
  for (SubtitleFormat target : {SubtitleFormat::Srt, SubtitleFormat::Ass, SubtitleFormat::Vtt}) {
    const Conversion c = convertText(srt, SubtitleFormat::Srt, target, {});
    ASSERT_TRUE(c.has_value());
    // Streaming int(target) names the failing target in the message.
    ASSERT_EQ(c->account.creditsCut.size(), 2u) << int(target);
    EXPECT_EQ(narrow(c->account.creditsCut[0]).find("Sync by Kim") != std::string::npos, true);
    EXPECT_NE(narrow(c->account.creditsCut[1]).find("www.example.com"), std::string::npos);
    EXPECT_FALSE(c->account.warns());
  }
}

}  // namespace
}  // namespace tav
