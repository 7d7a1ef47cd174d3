#include "cleanup/same_format.h"

#include <gtest/gtest.h>

#include "readers/srt_reader.h"
#include "test_support/allocation_count.h"
#include "test_support/strings.h"

namespace tav {
namespace {

TEST(SrtClean, CreditBlocksAtBothEndsAreCutAndNumbersStay) {
  const std::u16string doc =
      u"1\r\n00:00:01,000 --> 00:00:02,000\r\nSync by Kim\r\n\r\n"
      u"2\r\n00:00:03,000 --> 00:00:04,000\r\nHello\r\n\r\n"
      u"3\r\n00:00:05,000 --> 00:00:06,000\r\nDownloaded from example site\r\n\r\n";
  EXPECT_EQ(cleanSrtCredits(doc), u"\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nHello\r\n\r\n");
}

// A timing line that cannot be read is no text of the credit before it: cutting the credit
// leaves it and its lines, and the timing lines written with a spaced arrow are read as blocks.
TEST(SrtClean, UnreadTimingLinesAreNoPartOfTheCreditBefore) {
  const std::u16string doc =
      u"1\n00:00:01,000 - > 00:00:02,000\nSync by Kim\n00:00:03;000 --> 00:00:04;000\nKept line\n\n"
      u"2\n00:00:05,000 -> 00:00:06,000\nHello\n";
  EXPECT_EQ(cleanSrtCredits(doc),
            u"\n00:00:03;000 --> 00:00:04;000\nKept line\n\n2\n00:00:05,000 -> 00:00:06,000\nHello\n");
}

TEST(SrtClean, BlankBlockBetweenCreditsStaysAndCleanDocumentIsUnchanged) {
  const std::u16string doc =
      u"1\n00:00:01,000 --> 00:00:02,000\nSync by Kim\n\n"
      u"2\n00:00:02,500 --> 00:00:02,600\n \n\n"
      u"3\n00:00:03,000 --> 00:00:04,000\nSubtitle\n\n"
      u"4\n00:00:05,000 --> 00:00:06,000\nHello\n";
  const std::u16string cleaned = cleanSrtCredits(doc);
  EXPECT_EQ(cleaned.find(u"Sync by Kim"), std::u16string::npos);
  EXPECT_EQ(cleaned.find(u"Subtitle"), std::u16string::npos);
  EXPECT_NE(cleaned.find(u"Hello"), std::u16string::npos);

  const std::u16string plain = u"1\n00:00:01,000 --> 00:00:02,000\nHi\n\n\n2\n00:00:03,000 --> 00:00:04,000\nYo\n";
  EXPECT_EQ(cleanSrtCredits(plain), plain);
  EXPECT_EQ(cleanSrtCredits(u"garbage"), u"garbage");
}

// The cleaner reads the reader's blocks: an empty block swallows nothing, a block without
// its number line is a block, and tags do not hide a credit.
TEST(SrtClean, UntidyBlocksAndTaggedCreditsAreReadAsTheReaderReadsThem) {
  const std::u16string doc =
      u"1\n00:00:01,000 --> 00:00:02,000\n<i>Sync by Kim</i>\n"
      u"2\n00:00:02,500 --> 00:00:02,600\n\n"
      u"3\n00:00:03.000 --> 00:00:04.000 X1:1\nHello\n\n"
      u"00:00:05,000 --> 00:00:06,000\n{\\an8}<font color=red>Downloaded from example site</font>\n";
  EXPECT_EQ(cleanSrtCredits(doc),
            u"\n2\n00:00:02,500 --> 00:00:02,600\n\n3\n00:00:03.000 --> 00:00:04.000 X1:1\nHello");
}

// The clean-up's walk also tells whether the document holds a cue, exactly as the reader does.
TEST(SrtClean, CleanedDocumentTellsWhetherTheReaderFindsACue) {
  const struct {
    const char16_t* input;
    bool hasCue;
  } cases[] = {
      {u"1\n00:00:01,000 --> 00:00:02,000\nHello\n", true},
      {u"1\n00:00:01,000 --> 00:00:02,000\nSync by Kim\n", true},  // credits only: a cue still
      {u"1\n00:00:01,000 --> 00:00:02,000\nSync by Kim\n\n2\n00:00:03,000 --> 00:00:04,000\n<i> </i>\n", true},
      {u"1\n00:00:01,000 --> 00:00:02,000\n<i> </i>\n\n2\n00:00:03,000 --> 00:00:04,000\n\n", false},
      {u"1\n00:00:02,000 --> 00:00:01,000\nBackwards\n", false},
      {u"garbage", false},
      {u"", false},
  };
  for (const auto& c : cases) {
    const CleanedDocument cleaned = cleanSrtDocument(c.input);
    EXPECT_EQ(cleaned.hasCue, hasSrtCue(c.input)) << test::narrow(c.input);
    EXPECT_EQ(cleaned.hasCue, c.hasCue) << test::narrow(c.input);
    EXPECT_EQ(cleaned.text, cleanSrtCredits(c.input));
  }
}

// A file of one huge line, cleaned of a credit cue before it, was copied whole: the cleaned
// text is now the document's own storage.
TEST(SrtClean, HugeDocumentIsCleanedInItsOwnStorage) {
  std::u16string doc = u"1\r\n00:00:00,500 --> 00:00:00,900\r\nSync by Kim\r\n\r\n";
  const size_t creditSize = doc.size();
  doc += u"2\r\n00:00:01,000 --> 00:00:02,000\r\n";
  doc.append(4u << 20, u'a');
  const std::u16string want = doc.substr(creditSize - 4);  // from the credit's blank line on
  const char16_t* const storage = doc.data();
  CleanedDocument cleaned;
  size_t bytes = 0;
  {
    const test::AllocationCount count;
    cleaned = cleanSrtDocument(std::move(doc));
    bytes = count.bytes();
  }
  EXPECT_TRUE(cleaned.hasCue);
  EXPECT_EQ(cleaned.text, want);
  EXPECT_EQ(cleaned.text.data(), storage);
  EXPECT_LE(bytes, size_t(1) << 20);
}

}  // namespace
}  // namespace tav
