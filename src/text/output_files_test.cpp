/*
 * Exercises the output-name and output-file functions on real files, each test in its own fresh
 * temporary folder. The cases check that language segments are stripped from names, that numbered
 * names skip every taken entry, and that a written file starts with the UTF-8 byte-order mark.
 * They also check that no existing file is ever replaced.
 */
#include "text/output_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace tav {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    // The process id and a per-object counter give each folder its own name, both across test
    // processes and within one.
    path_ = fs::temp_directory_path() / ("tavrinel-test-" + std::to_string(getpid()) + "-" +
                                         std::to_string(counter_++));
    // This clears anything left under the same name, so that every test starts with an empty
    // folder.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  // The counter is shared by every TempFolder and grows by one with each construction.
  static inline int counter_ = 0;
  fs::path path_;
};

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// This truncates any existing file and writes the given content, "x" by default.
void touch(const fs::path& p, const std::string& content = "x") { std::ofstream(p, std::ios::binary) << content; }

TEST(OutputFiles, StripLanguageSuffixes) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"movie.ko", u"movie"},      {u"movie.KO.En", u"movie"}, {u"movie.kor", u"movie.kor"},
      {u"movie.ko.2020", u"movie.ko.2020"}, {u"ko", u"ko"},     {u".ko", u""},
      {u"a.jp.en.ko", u"a"},        {u"movie", u"movie"},
  };
  for (const auto& c : cases) EXPECT_EQ(stripLanguageSuffixes(c.in), c.out);
}

TEST(OutputFiles, UniqueOutputPathSkipsEveryTakenName) {
  TempFolder dir;
  const fs::path wanted = dir.path() / "movie.ko.srt";
  EXPECT_EQ(uniqueOutputPath(wanted), wanted);
  touch(wanted);
  touch(dir.path() / "movie.ko (1).srt");
  // The stem "movie.ko" is kept as it is, with no suffix stripping. Because both the name and
  // "(1)" are taken, the result is "(2)".
  EXPECT_EQ(uniqueOutputPath(wanted), dir.path() / "movie.ko (2).srt");
  // A directory or a dangling link takes a name as well.
  fs::create_directory(dir.path() / "a.srt");
  EXPECT_EQ(uniqueOutputPath(dir.path() / "a.srt"), dir.path() / "a (1).srt");
  // (Where links cannot be made, as on Windows without the privilege, that part is left out.)
  std::error_code noLinks;
  // The error_code overload reports a failure instead of throwing.
  fs::create_symlink(dir.path() / "nowhere", dir.path() / "b.srt", noLinks);
  if (!noLinks) {
    EXPECT_EQ(uniqueOutputPath(dir.path() / "b.srt"), dir.path() / "b (1).srt");
  }
}

TEST(OutputFiles, WriteTextFileWritesMarkAndUtf8AndNeverReplaces) {
  TempFolder dir;
  const fs::path p = dir.path() / "out.srt";
  EXPECT_EQ(writeTextFile(p, u"\uAC00\r\nA"), WriteResult::Written);
  // The file holds the mark EF BB BF, then EA B0 80 for U+AC00, then CR LF and A.
  EXPECT_EQ(readBytes(p), "\xEF\xBB\xBF\xEA\xB0\x80\r\nA");
  EXPECT_EQ(writeTextFile(p, u"other"), WriteResult::NameTaken);
  EXPECT_EQ(readBytes(p), "\xEF\xBB\xBF\xEA\xB0\x80\r\nA");
  EXPECT_EQ(writeTextFile(dir.path() / "empty.srt", u""), WriteResult::Failed);
  EXPECT_FALSE(fs::exists(dir.path() / "empty.srt"));
  // The parent folder does not exist, so creation fails.
  EXPECT_EQ(writeTextFile(dir.path() / "no" / "such.srt", u"x"), WriteResult::Failed);
}

TEST(OutputFiles, LargeDocumentIsWrittenCompletely) {
  TempFolder dir;
  std::u16string doc(3 * (1 << 20) + 17, u'\uAC00');  // several write chunks
  ASSERT_EQ(writeTextFile(dir.path() / "big.srt", doc), WriteResult::Written);
  // Each U+AC00 takes three bytes in UTF-8, so the size is 3 + 3 × 3,145,745 = 9,437,238. This
  // spans ten pieces of (1 << 20) / 3 units.
  EXPECT_EQ(fs::file_size(dir.path() / "big.srt"), 3 + 3 * doc.size());
}

TEST(OutputFiles, WriteToFreeNameKeepsExistingFiles) {
  TempFolder dir;
  touch(dir.path() / "a.srt", "input");
  ASSERT_TRUE(writeToFreeName(dir.path() / "a.srt", u"one"));
  ASSERT_TRUE(writeToFreeName(dir.path() / "a.srt", u"two"));
  // The file that was already there keeps "input"; the two writes land in "(1)" and then "(2)".
  EXPECT_EQ(readBytes(dir.path() / "a.srt"), "input");
  EXPECT_EQ(readBytes(dir.path() / "a (1).srt"), "\xEF\xBB\xBFone");
  EXPECT_EQ(readBytes(dir.path() / "a (2).srt"), "\xEF\xBB\xBFtwo");
}

}  // namespace
}  // namespace tav
