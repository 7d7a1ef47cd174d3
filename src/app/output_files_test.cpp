/*
 * Exercises the output-name helpers on plain strings and the writers on real files in a scratch
 * folder that each test makes afresh. The name tests check which trailing segments count as
 * language codes and how a long stem is cut; the write tests check the byte-order mark, that no
 * existing entry is replaced, and that no temporary file outlives a call. Expected names are built
 * the way uniqueOutputPath builds them, with " (n)" after the language segments and before the
 * extension.
 */
#include "app/output_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "test_support/scratch_folder.h"
#include "test_support/files.h"
#include "test_support/strings.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

using TempFolder = test::ScratchFolder;

using test::readBytes;

// The default content is non-empty, because the point is only that the name is taken.
void touch(const fs::path& p, const std::string& content = "x") { test::writeBytes(p, content); }

TEST(OutputFiles, StripLanguageSuffixes) {
  // Segments are dropped from the end one at a time, so "movie.ko.2020" keeps ".ko": "2020" stops
  // the loop first. ".ko" gives an empty name because its dot still marks a segment.
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"movie.ko", u"movie"},
      {u"movie.KO.En", u"movie"},
      {u"movie.kor", u"movie.kor"},
      {u"movie.ko.2020", u"movie.ko.2020"},
      {u"ko", u"ko"},
      {u".ko", u""},
      {u"a.jp.en.ko", u"a"},
      {u"movie", u"movie"},
  };
  for (const auto& c : cases) EXPECT_EQ(stripLanguageSuffixes(c.in), c.out);
}

// Every code the program writes is an old segment too; a segment it never writes stays, and
// so do capitalised words such as "It" that only look like a code.
TEST(OutputFiles, StripEveryLanguageCodeTheProgramWrites) {
  // Only ko, en and jp match in any case, so "RU" stays, as do "It" and "Is", which differ from
  // their lower case.
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"movie.ja", u"movie"},        {u"movie.zh.ru", u"movie"},   {u"movie.el", u"movie"},
      {u"movie.JP", u"movie"},        {u"movie.chs", u"movie.chs"}, {u"movie.und", u"movie.und"},
      {u"What.It.Is", u"What.It.Is"}, {u"movie.RU", u"movie.RU"},   {u"movie.pt-BR", u"movie.pt-BR"},
  };
  for (const auto& c : cases) EXPECT_EQ(stripLanguageSuffixes(c.in), c.out);
}

TEST(OutputFiles, LanguageSuffixesAreWhatStrippingDrops) {
  // The result starts one past the kept base, so ".ko" with its empty base gives "ko".
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"movie.en", u"en"},
      {u"movie.KO.En", u"KO.En"},
      {u"a.jp.en.ko", u"jp.en.ko"},
      {u"movie.chs", u""},
      {u"movie", u""},
      {u".ko", u"ko"},
      {u"What.It.Is", u""},
      {u"movie.ko.2020", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(languageSuffixes(c.in), c.out) << test::narrow(c.in);
}

// "movie.ko (1).srt" is taken, so the search reaches n = 2, and the number goes after ".ko".
TEST(OutputFiles, UniqueOutputPathSkipsEveryTakenName) {
  TempFolder dir;
  const fs::path wanted = dir.path() / "movie.ko.srt";
  EXPECT_EQ(uniqueOutputPath(wanted), wanted);
  touch(wanted);
  touch(dir.path() / "movie.ko (1).srt");
  EXPECT_EQ(uniqueOutputPath(wanted), dir.path() / "movie.ko (2).srt");
  // A directory or a dangling link takes a name as well.
  fs::create_directory(dir.path() / "a.srt");
  EXPECT_EQ(uniqueOutputPath(dir.path() / "a.srt"), dir.path() / "a (1).srt");
  // (Where links cannot be made, as on Windows without the privilege, that part is left out.)
  std::error_code noLinks;
  // The error_code overload turns a refused link into a skipped check instead of an exception.
  fs::create_symlink(dir.path() / "nowhere", dir.path() / "b.srt", noLinks);
  if (!noLinks) {
    EXPECT_EQ(uniqueOutputPath(dir.path() / "b.srt"), dir.path() / "b (1).srt");
  }
}

// The second write moves to " (1)" while the first file keeps its bytes. The missing folder fails
// at creating the temporary file, so the kind is Create.
TEST(OutputFiles, WriteToFreeNameWritesMarkAndUtf8AndNeverReplaces) {
  TempFolder dir;
  const fs::path p = dir.path() / "out.srt";
  EXPECT_EQ(writeToFreeName(p, "\xEA\xB0\x80\r\nA", 0666), p);
  EXPECT_EQ(readBytes(p), "\xEF\xBB\xBF\xEA\xB0\x80\r\nA");
  EXPECT_EQ(writeToFreeName(p, "other", 0666), dir.path() / "out (1).srt");
  EXPECT_EQ(readBytes(p), "\xEF\xBB\xBF\xEA\xB0\x80\r\nA");
  ASSERT_TRUE(writeToFreeName(dir.path() / "plain.vtt", "x", 0666, false));
  EXPECT_EQ(readBytes(dir.path() / "plain.vtt"), "x");
  EXPECT_FALSE(writeToFreeName(dir.path() / "empty.srt", ""));
  EXPECT_FALSE(fs::exists(dir.path() / "empty.srt"));
  const Result<fs::path> failed = writeToFreeName(dir.path() / "no" / "such.srt", "x");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().kind, ErrorKind::Create);
}

TEST(OutputFiles, LargeDocumentIsWrittenCompletely) {
  TempFolder dir;
  // 3 MiB + 17 bytes makes four chunks, the last of 17 bytes; the file size adds the 3 mark bytes.
  const std::string doc(3 * (1 << 20) + 17, 'a');  // several write chunks
  ASSERT_TRUE(writeToFreeName(dir.path() / "big.srt", doc));
  EXPECT_EQ(fs::file_size(dir.path() / "big.srt"), 3 + doc.size());
}

TEST(OutputFiles, WriteToFreeNameKeepsExistingFiles) {
  TempFolder dir;
  touch(dir.path() / "a.srt", "input");
  ASSERT_TRUE(writeToFreeName(dir.path() / "a.srt", "one"));
  ASSERT_TRUE(writeToFreeName(dir.path() / "a.srt", "two"));
  EXPECT_EQ(readBytes(dir.path() / "a.srt"), "input");
  EXPECT_EQ(readBytes(dir.path() / "a (1).srt"), "\xEF\xBB\xBFone");
  EXPECT_EQ(readBytes(dir.path() / "a (2).srt"), "\xEF\xBB\xBFtwo");
}

// Sorted, so the comparison does not depend on directory order; a leftover ".tavrinel-…" file
// would show up here.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Two successes and two failures must leave exactly the three subtitle names and no ".tmp".
TEST(OutputFiles, WritesLeaveNoTemporaryFileBehind) {
  TempFolder dir;
  touch(dir.path() / "a.srt", "input");
  ASSERT_TRUE(writeToFreeName(dir.path() / "b.srt", "one"));
  EXPECT_FALSE(writeToFreeName(dir.path() / "c.srt", ""));
  EXPECT_FALSE(writeToFreeName(dir.path() / "no" / "such.srt", "x"));
  ASSERT_TRUE(writeToFreeName(dir.path() / "a.srt", "three"));
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"a (1).srt", "a.srt", "b.srt"}));
}

// An 83-syllable Hangul stem is 249 bytes of UTF-8 (83 UTF-16 units): ".ko.srt" and " (1)"
// would push the Linux name past 255 bytes.
TEST(OutputFiles, LongHangulNameIsShortenedToFitKeepingLanguageAndNumber) {
  TempFolder dir;
  // 83 × 3 + 7 = 256 bytes, so one syllable goes: 82 × 3 + 7 = 253.
  const std::u16string stem(83, u'\uD55C');
  const fs::path wanted = dir.path() / platform::pathFromText(stem + u".ko.srt");
  const std::u16string name = platform::pathText(fittingName(wanted).filename());
  ASSERT_FALSE(name.empty());
  EXPECT_LE(platform::fileNameLength(name), platform::kMaxFileNameLength);
  EXPECT_EQ(name.substr(name.size() - 7), u".ko.srt");
  // Before ".ko.srt" there are only whole syllables, with no stray units from a cut.
  EXPECT_EQ(name.find_first_not_of(u'\uD55C'), name.size() - 7);  // whole characters only

  // Windows counts UTF-16 units, where this name fits whole; Wine then stores it as 256 bytes
  // of UTF-8 on the host, which refuses it.
  if (platform::fileNameLength(u"\uD55C") == 1) GTEST_SKIP() << "Windows: the name fits in UTF-16 units";
  // With " (1)" added, 3k + 11 ≤ 255 leaves k = 81, so the numbered name is cut further than the
  // plain one.
  ASSERT_TRUE(writeToFreeName(wanted, "one"));
  ASSERT_TRUE(writeToFreeName(wanted, "two"));
  const std::vector<std::string> names = entries(dir.path());
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& n : names) EXPECT_LE(platform::fileNameLength(platform::pathText(n)), 255u);
  // Both the plain name and " (1)" now exist, so the next free one is " (2)", still after ".ko".
  const std::u16string numbered = platform::pathText(uniqueOutputPath(wanted).filename());
  EXPECT_EQ(numbered.substr(numbered.size() - 11), u".ko (2).srt");
}

TEST(OutputFiles, FittingNameCutsPairsWholeAndKeepsShortNames) {
  EXPECT_EQ(fittingName("/v/movie.ko.srt"), fs::path("/v/movie.ko.srt"));
  EXPECT_EQ(fittingName("/v/movie.ko.srt", u" (3)"), fs::path("/v/movie.ko (3).srt"));
  std::u16string pairs;
  // 100 emoji are 200 UTF-16 units and 400 UTF-8 bytes, too long under either way of counting.
  for (int i = 0; i < 100; ++i) pairs += u"\U0001F600";
  const std::u16string name = platform::pathText(fittingName(platform::pathFromText(pairs + u".srt")).filename());
  EXPECT_LE(platform::fileNameLength(name), platform::kMaxFileNameLength);
  EXPECT_EQ(name.size() % 2, 0u);  // ".srt" plus whole pairs
  // 0xDE00 is the low half of the last kept pair, so the cut never leaves a lone high surrogate.
  EXPECT_TRUE(name.back() == u't' && name[name.size() - 5] == 0xDE00);
  // Nothing of the stem fits beside an extension that fills the name alone.
  EXPECT_TRUE(fittingName(platform::pathFromText(u"a." + std::u16string(260, u'x'))).empty());
}

}  // namespace
}  // namespace tav
