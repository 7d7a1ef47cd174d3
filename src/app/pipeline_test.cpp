#include "app/pipeline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <cerrno>
#include <iterator>
#include <optional>

#include "platform/platform.h"
#include "test_support/allocation_count.h"
#include "test_support/inputs.h"
#include "test_support/scratch_folder.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::inputAt;

class PipelineTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) { return scratch_.write(name, bytes); }
  std::string read(const std::string& name) { return test::readBytes(dir_ / name); }
  test::ScratchFolder scratch_;
  const fs::path dir_ = scratch_.path();
  DirectoryPlan plan_;
};

// The kind of a failed result, nothing for one that succeeded.
std::optional<ErrorKind> kindOf(const Result<ConvertedFile>& result) {
  if (result) return std::nullopt;
  return result.error().kind;
}

TEST(Pipeline, FontSizeForHeight) {
  const struct {
    int32_t height, size;
  } cases[] = {{2160, 150}, {720, 50}, {100, 10}, {1036, 72}, {1080, 75}, {0, 10}, {2147483647, 149130809}};
  for (const auto& c : cases) EXPECT_EQ(fontSizeForHeight(c.height), c.size) << c.height;
}

TEST_F(PipelineTest, FailuresOfReadingAndDecoding) {
  EXPECT_EQ(kindOf(convertFile(inputAt(dir_ / "missing.srt"), SubtitleFormat::Smi, plan_)), ErrorKind::Open);
  fs::create_directory(dir_ / "folder.srt");
  EXPECT_EQ(kindOf(convertFile(inputAt(dir_ / "folder.srt"), SubtitleFormat::Smi, plan_)), ErrorKind::Open);
#ifndef _WIN32
  // A FIFO must neither block the run nor count as a file.
  ASSERT_EQ(mkfifo((dir_ / "pipe.srt").c_str(), 0600), 0);
  EXPECT_EQ(kindOf(convertFile(inputAt(dir_ / "pipe.srt"), SubtitleFormat::Smi, plan_)), ErrorKind::Open);
#endif
  EXPECT_EQ(kindOf(convertFile(inputAt(write("empty.srt", "")), SubtitleFormat::Smi, plan_)), ErrorKind::EmptyFile);
  EXPECT_EQ(kindOf(convertFile(inputAt(write("bom.srt", "\xEF\xBB\xBF")), SubtitleFormat::Smi, plan_)),
            ErrorKind::EmptyFile);
  EXPECT_EQ(kindOf(convertFile(inputAt(write("none.srt", "no cues")), SubtitleFormat::Smi, plan_)), ErrorKind::NoCues);
}

// The reason of a failure is the system's code of the call that failed, not one guessed
// afterwards by trying again.
TEST_F(PipelineTest, OpenFailureKeepsTheSystemsCode) {
  fs::create_directory(dir_ / "folder.srt");
  const struct {
    fs::path input;
    std::u16string reason;
  } cases[] = {
      {dir_ / "missing.srt", platform::systemErrorText(ENOENT)},
      {dir_ / "folder.srt", platform::systemErrorText(EISDIR)},
  };
  for (const auto& c : cases) {
    const Result<ConvertedFile> result = convertFile(inputAt(c.input), SubtitleFormat::Smi, plan_);
    ASSERT_FALSE(result) << c.input;
    EXPECT_EQ(result.error().kind, ErrorKind::Open);
    EXPECT_NE(result.error().code, 0) << c.input;
#ifndef _WIN32
    // Windows words no system errors for us, and names these two with its own codes.
    EXPECT_EQ(platform::systemErrorText(result.error().code), c.reason) << c.input;
#endif
  }
#ifndef _WIN32
  ASSERT_EQ(mkfifo((dir_ / "fifo.srt").c_str(), 0600), 0);
  const Result<ConvertedFile> fifo = convertFile(inputAt(dir_ / "fifo.srt"), SubtitleFormat::Smi, plan_);
  ASSERT_FALSE(fifo);
  EXPECT_EQ(platform::systemErrorText(fifo.error().code), u"not a regular file");
#endif
}

// A file over the size limit once failed as a failed read; it now says it is too large, and a
// file that is no text says that its encoding cannot be read.
TEST_F(PipelineTest, TooLargeAndUndecodableFilesSaySo) {
  {
    std::ofstream big(dir_ / "big.srt", std::ios::binary);
    big.seekp(std::streamoff(kMaxInputBytes));  // sparse: nothing is written but the last byte
    big.put('x');
  }
  EXPECT_EQ(kindOf(convertFile(inputAt(dir_ / "big.srt"), SubtitleFormat::Smi, plan_)), ErrorKind::TooLarge);
  std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  for (int i = 0; i < 400; ++i) binary.push_back(char(0x80 + (i * 37) % 128));
  EXPECT_EQ(kindOf(convertFile(inputAt(write("binary.srt", binary)), SubtitleFormat::Smi, plan_)), ErrorKind::Encoding);
}

// A file that grew past the limit while it was read was once reported as a failed read, without
// a reason: whether the size says so before reading or the reading finds more, it is too large.
TEST_F(PipelineTest, InputOverTheLimitIsTooLargeNotAFailedRead) {
  constexpr uint64_t kLimit = 100;
  const struct {
    size_t before, appended;
    std::optional<ErrorKind> failure;
  } cases[] = {
      {100, 0, std::nullopt},          // exactly the limit
      {101, 0, ErrorKind::TooLarge},   // the size says so
      {10, 200, ErrorKind::TooLarge},  // grows past the limit after the open
      {10, 90, std::nullopt},          // grows, but stays within it
  };
  for (const auto& c : cases) {
    const fs::path path = write("grow.srt", std::string(c.before, 'a'));
    platform::InputFile file;
    ASSERT_TRUE(file.open(path));
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(c.appended, 'b');
    const Result<std::string> read = readInput(file, kLimit);
    if (c.failure) {
      ASSERT_FALSE(read) << c.before << "+" << c.appended;
      EXPECT_EQ(read.error().kind, *c.failure);
    } else {
      ASSERT_TRUE(read) << c.before << "+" << c.appended;
      EXPECT_EQ(read->size(), c.before + c.appended);
    }
  }
}

// A file of credits alone was once refused in both branches; credit removal never takes
// every cue, so it converts whole.
TEST_F(PipelineTest, OnlyCreditsConvertWholeInBothBranches) {
  const std::string credits = "1\n00:00:01,000 --> 00:00:02,000\nSync by Kim\n\n2\n00:00:03,000 --> 00:00:04,000\nSubtitle\n";
  EXPECT_TRUE(convertFile(inputAt(write("c.srt", credits)), SubtitleFormat::Smi, plan_).has_value());
  EXPECT_TRUE(fs::exists(dir_ / "c.en.smi"));
  EXPECT_TRUE(convertFile(inputAt(dir_ / "c.srt"), SubtitleFormat::Srt, plan_).has_value());
  EXPECT_TRUE(fs::exists(dir_ / "c (1).srt"));
}

TEST_F(PipelineTest, EveryInputEncodingGivesTheSameOutput) {
  // "안녕 Hello" in each encoding the decoder accepts.
  const std::string utf8 = "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xEC\x95\x88\xEB\x85\x95 \xEC\x84\xB8\xEC\x83\x81\r\n";
  const std::u16string text = u"1\r\n00:00:01,000 --> 00:00:02,000\r\n안녕 세상\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t c : text) {
    le += char(c & 0xFF), le += char(c >> 8);
    be += char(c >> 8), be += char(c & 0xFF);
  }
  const std::string cp949 = "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xBE\xC8\xB3\xE7 \xBC\xBC\xBB\xF3\r\n";
  const std::pair<const char*, std::string> inputs[] = {
      {"utf8", utf8}, {"bom", "\xEF\xBB\xBF" + utf8}, {"le", le}, {"be", be}, {"cp949", cp949}};
  for (const auto& [name, bytes] : inputs) {
    ASSERT_TRUE(convertFile(inputAt(write(std::string(name) + ".srt", bytes)), SubtitleFormat::Smi, plan_).has_value())
        << name;
    // The same document, titled after the output's name.
    EXPECT_EQ(read(std::string(name) + ".ko.smi"),
              "\xEF\xBB\xBF<SAMI>\r\n<HEAD>\r\n<TITLE>" + std::string(name) +
                  ".ko</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
                  "P { margin-left:8pt; margin-right:8pt; margin-bottom:2pt; margin-top:2pt; text-align:center; }\r\n"
                  ".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n"
                  "<SYNC Start=1000><P Class=KRCC>\xEC\x95\x88\xEB\x85\x95 "
                  "\xEC\x84\xB8\xEC\x83\x81\r\n<SYNC Start=2001><P Class=KRCC>&nbsp;\r\n</BODY>\r\n</SAMI>\r\n")
        << name;
  }
}

TEST_F(PipelineTest, SameFormatNeverReplacesTheInput) {
  const std::string doc = "1\n00:00:01,000 --> 00:00:02,000\nSync by Kim\n\n2\n00:00:03,000 --> 00:00:04,000\nHi\n";
  ASSERT_TRUE(convertFile(inputAt(write("a.srt", doc)), SubtitleFormat::Srt, plan_).has_value());
  EXPECT_EQ(read("a.srt"), doc);
  EXPECT_EQ(read("a (1).srt"), "\xEF\xBB\xBF\n\n2\n00:00:03,000 --> 00:00:04,000\nHi\n");
}

TEST_F(PipelineTest, InputLargerThanTheReservationIsReadWhole) {
  std::string doc;
  int n = 0;
  while (doc.size() < (17u << 20)) {
    doc += std::to_string(++n) + "\n00:00:01,000 --> 00:00:02,000\n" + std::string(4000, 'a') + "\n\n";
  }
  doc += "999999\n00:00:09,000 --> 00:00:10,000\nLast words\n";
  ASSERT_TRUE(convertFile(inputAt(write("big.srt", doc)), SubtitleFormat::Smi, plan_).has_value());
  const std::string out = read("big.en.smi");
  EXPECT_NE(out.find("Last words"), std::string::npos);
}

// Decoding sizes the text for a unit per byte; shrinking it to fit copies it, which held the
// text twice for one non-ASCII letter in a large ASCII file.
TEST_F(PipelineTest, MostlyAsciiTextIsNotCopiedToShrinkIt) {
  const size_t size = 4u << 20;
  const std::string doc = "1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3\xA9 " + std::string(size, 'a') + "\n";
  const fs::path input = write("line.srt", doc);
  const size_t allocated =
      test::bytesAllocatedBy([&] { ASSERT_TRUE(convertFile(inputAt(input), SubtitleFormat::Ass, plan_).has_value()); });
  // The bytes (1x), the text (2x), the UTF-8 output's room and the rest: 5.1x; a copy of the
  // text is 2x more.
  EXPECT_LT(allocated, doc.size() * 6);
}

// A folder converted again: an output whose name is taken is left alone, never numbered, and
// an input with every output there writes nothing.
TEST_F(PipelineTest, OnlyNewLeavesTakenNamesAlone) {
  const fs::path input = write("movie.srt", "1\n00:00:01,000 --> 00:00:02,000\nHello there\n");
  RunShared shared;
  Result<ConvertedFile> first =
      convertFile(inputAt(input), SubtitleFormat::Vtt, plan_, shared, false, OutputNaming::OnlyNew);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->written.size(), 1u);
  EXPECT_TRUE(first->alreadyThere.empty());
  const std::string written = test::readBytes(first->written.front());
  Result<ConvertedFile> second =
      convertFile(inputAt(input), SubtitleFormat::Vtt, plan_, shared, false, OutputNaming::OnlyNew);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->written.empty());
  EXPECT_EQ(second->alreadyThere, first->written);
  EXPECT_EQ(test::readBytes(first->written.front()), written);
  size_t entries = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) entries += entry.is_regular_file();
  EXPECT_EQ(entries, 2u);  // the input and one output, no "(1)" and no temporary file
}

}  // namespace
}  // namespace tav
