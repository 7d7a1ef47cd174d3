/*
 * Checks the scanners of smi_scan against the case-insensitive regular expressions they stand for,
 * and checks how often they read the text. Random short texts built from tag fragments go through
 * both, and every match position and group must agree. Fixed cases then cover the last-Start rule,
 * missing, quoted and overflowing starts, quoted classes, and inputs with hundreds of thousands of
 * tag starts read through WatchedText.
 */
#include "readers/smi_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_support/watched_text.h"
#include "text/regex.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::repeat;

// The patterns the scanners stand for; on small inputs they are the reference.
const Regex& syncPattern() {
  // After an opening quote, spaces before the digits are allowed; the closing quote needs no match
  // of its own, because the trailing '[^>]*' takes it.
  static const Regex re(u"<sync[^>]*start\\s*=\\s*[\"']?\\s*(\\d+)[^>]*>", Regex::kIgnoreCase);
  return re;
}
const Regex& paragraphPattern() {
  // Group 2, the body, ends lazily where a '<p...>' tag or the end of the text follows; the
  // lookahead's own group is never compared.
  static const Regex re(u"<p[^>]*class\\s*=\\s*[\"']?([^\"'\\s>]+)[^>]*>([\\s\\S]*?)(?=(<p[^>]*>|$))",
                        Regex::kIgnoreCase);
  return re;
}
const Regex& closingPattern() {
  // The word boundary makes '</bodyx' no match; '_' and digits right after the name block it as
  // well.
  static const Regex re(u"</\\s*(body|sami)\\b[^>]*>", Regex::kIgnoreCase);
  return re;
}

// Texts made of the pieces that matter to the three patterns, in random order.
std::vector<std::u16string> randomTexts(size_t count, unsigned seed) {
  static const std::u16string_view pieces[] = {
      u"<sync", u"<SYNC ", u"start", u"Start", u"=", u" ", u"\t", u"\u3000", u"1", u"250",
      u"99999999999", u">", u"<p", u"<P ", u"class", u"CLASS", u"'", u"\"", u"KRCC", u"x",
      u"</body", u"</ SAMI", u"</bodyx", u"<pre>", u"\r\n", u"&nbsp;", u"<br>", u"<", u"_",
      u"<sync start=", u"Start =", u"Start=\"", u"start='", u"<p class=", u"class= '", u"> ", u"7>", u"x>"};
  std::mt19937 rng(seed);
  // Texts stay at 24 pieces at most, so the backtracking patterns stay quick enough to serve as
  // the reference.
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 24);
  std::vector<std::u16string> texts;
  for (size_t t = 0; t < count; ++t) {
    std::u16string text;
    for (size_t n = length(rng); n > 0; --n) text += pieces[pick(rng)];
    texts.push_back(std::move(text));
  }
  return texts;
}

TEST(SmiScan, SyncTagsAgreeWithPatternOnRandomTexts) {
  for (const std::u16string& text : randomTexts(10000, 1)) {
    std::vector<size_t> want, got;
    syncPattern().forEach(text, [&](const RegexMatch& m) {
      want.insert(want.end(), {m.position(), m.end(), m.position(1), m.end(1)});
    });
    // Each search resumes at the previous match's end, the way findNextSyncTag walks the tags.
    for (std::optional<SyncTagMatch> m = findSyncTag(text, 0); m; m = findSyncTag(text, m->end))
      got.insert(got.end(), {m->start, m->end, m->digitsStart, m->digitsEnd});
    ASSERT_EQ(got, want) << std::string(text.begin(), text.end());
  }
}

TEST(SmiScan, ParagraphsAgreeWithPatternOnRandomTexts) {
  for (const std::u16string& text : randomTexts(10000, 2)) {
    std::vector<size_t> want, got;
    paragraphPattern().forEach(text, [&](const RegexMatch& m) {
      want.insert(want.end(), {m.position(), m.end(), m.position(1), m.end(1), m.position(2), m.end(2)});
    });
    for (std::optional<ParagraphMatch> m = findClassedParagraph(text, 0); m; m = findClassedParagraph(text, m->end))
      got.insert(got.end(), {m->start, m->end, m->classStart, m->classEnd, m->bodyStart, m->bodyEnd});
    ASSERT_EQ(got, want) << std::string(text.begin(), text.end());
  }
}

TEST(SmiScan, ClosingTagAgreesWithPatternOnRandomTexts) {
  for (const std::u16string& text : randomTexts(10000, 3)) {
    RegexMatch m;
    // Only the first match is compared, because findClosingTag returns no more than that.
    const size_t want = closingPattern().search(text, m) ? m.position() : std::u16string::npos;
    ASSERT_EQ(findClosingTag(text), want) << std::string(text.begin(), text.end());
  }
}

TEST(SmiScan, SyncTagPicksTheLastStartBeforeTheClosingBracket) {
  // Scanning back from the '>' meets 'start = 20' first, just as a greedy '[^>]*' before 'start'
  // takes the last assignment.
  const std::u16string text = u"<SYNC Start=10 start = 20 x>";
  const std::optional<SyncTagMatch> m = findSyncTag(text, 0);
  ASSERT_TRUE(m);
  EXPECT_EQ(text.substr(m->digitsStart, m->digitsEnd - m->digitsStart), u"20");
  EXPECT_EQ(m->end, text.size());
}

TEST(SmiScan, MissingStartIsNoSyncTag) {
  // Each case lacks digits or a closing '>', so the pattern fails and the scanner must fail too.
  for (std::u16string_view text : {u"<SYNC>", u"<SYNC Start=>", u"<SYNC Start=10", u"<SYNC Start=\"\">", u"<SYNC Start='x'>"}) {
    EXPECT_FALSE(findSyncTag(text, 0)) << std::string(text.begin(), text.end());
  }
}

// Players read <SYNC Start="9209">; the file once failed as having no cues.
TEST(SmiScan, QuotedStartIsASyncTag) {
  // Spaces after the quote are skipped, and the trailing ' "' falls to '[^>]*'.
  for (std::u16string_view text : {u"<SYNC Start=\"9209\">", u"<sync start = '9209'>", u"<SYNC Start=\" 9209 \">"}) {
    const std::optional<SyncTagMatch> m = findSyncTag(text, 0);
    ASSERT_TRUE(m) << std::string(text.begin(), text.end());
    EXPECT_EQ(text.substr(m->digitsStart, m->digitsEnd - m->digitsStart), u"9209");
    EXPECT_EQ(m->end, text.size());
  }
}

// A start past 32 bits (596 hours) is a time like any other; one past what a clock holds is
// left out.
TEST(SmiScan, OverflowingStartIsLeftOut) {
  // 2147483648 is kept, so the bound is syncStartMs's kLatestClockMs check; the twenty nines pass
  // that bound and are skipped, and leading zeros add nothing to the value.
  const std::vector<SyncTag> tags = findSyncTags(
      u"<SYNC Start=5>a<SYNC Start=2147483648>b<SYNC Start=99999999999999999999>x<SYNC Start=0002147483647>c");
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[0].startMs, 5);
  EXPECT_EQ(tags[1].startMs, 2147483648);
  EXPECT_EQ(tags[2].startMs, 2147483647);
}

TEST(SmiScan, ParagraphClassInQuotesAndBodyUpToNextParagraph) {
  // The quote before ENCC is skipped and the name stops at the closing quote.
  const std::u16string text = u"<P Class='ENCC'>Hi<br><P Class=KRCC>\uc548\ub155";
  std::optional<ParagraphMatch> m = findClassedParagraph(text, 0);
  ASSERT_TRUE(m);
  EXPECT_EQ(text.substr(m->classStart, m->classEnd - m->classStart), u"ENCC");
  EXPECT_EQ(text.substr(m->bodyStart, m->bodyEnd - m->bodyStart), u"Hi<br>");
  m = findClassedParagraph(text, m->end);
  ASSERT_TRUE(m);
  EXPECT_EQ(text.substr(m->classStart, m->classEnd - m->classStart), u"KRCC");
  EXPECT_EQ(m->end, text.size());
}

// Each of these made the patterns backtrack over the rest of the text once per tag start;
// the scanners read each text over a few times at most, however many tag starts it holds.
TEST(SmiScan, ManyTagStartsWithoutClosingBracketStayLinear) {
  {
    // No '>' follows the first '<sync', so the scanner gives up after one search instead of trying
    // each later '<sync'.
    const test::WatchedText syncs(repeat(u"<sync start=1 ", 300000));
    EXPECT_FALSE(findSyncTag(syncs.view(), 0));
    EXPECT_TRUE(syncs.scannedAtMost(3));
  }
  {
    const test::WatchedText unclosed(repeat(u"<p class=x ", 300000));
    EXPECT_FALSE(findClassedParagraph(unclosed.view(), 0));
    EXPECT_TRUE(unclosed.scannedAtMost(3));
  }
  {
    // No '>' follows the first later '<p', so the body runs to the end without checking the other
    // '<p's.
    const test::WatchedText body(u"<p class=x>" + repeat(u"<p", 1000000));
    const std::optional<ParagraphMatch> pm = findClassedParagraph(body.view(), 0);
    ASSERT_TRUE(pm);
    EXPECT_EQ(pm->end, body.view().size());
    EXPECT_TRUE(body.scannedAtMost(3));
  }
  {
    // Each paragraph's end needs only the next '<p' and the '>' right after it.
    const test::WatchedText manyTags(repeat(u"<p class=x>a", 300000));
    size_t count = 0;
    for (std::optional<ParagraphMatch> pm = findClassedParagraph(manyTags.view(), 0); pm;
         pm = findClassedParagraph(manyTags.view(), pm->end))
      ++count;
    EXPECT_EQ(count, 300000u);
    EXPECT_TRUE(manyTags.scannedAtMost(3));
  }
  {
    // The first '</body' looks for a '>' through the rest of the text and, finding none, answers
    // npos for every later candidate at once.
    const test::WatchedText closings(repeat(u"</body", 500000) + repeat(u"</ ", 500000));
    EXPECT_EQ(findClosingTag(closings.view()), std::u16string::npos);
    EXPECT_TRUE(closings.scannedAtMost(3));
  }
  {
    // Each 'start = ' is tried backwards from the final '>' and fails within a few units, at its
    // missing digits.
    const test::WatchedText assignments(u"<sync" + repeat(u"start = ", 300000) + u">");
    EXPECT_FALSE(findSyncTag(assignments.view(), 0));
    EXPECT_TRUE(assignments.scannedAtMost(3));
  }
}

}  // namespace
}  // namespace tav
