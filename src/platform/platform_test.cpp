// The contract of platform.h, checked against whichever implementation is built (posix.cpp on
// Linux, win32.cpp in the Windows build, run under Wine).
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "test_support/scratch_folder.h"

namespace tav::platform {
namespace {

namespace fs = std::filesystem;

using Scratch = test::ScratchFolder;

std::string readAll(const fs::path& path) {
  InputFile file;
  if (!file.open(path)) return "<cannot open>";
  std::string bytes;
  char buffer[7];  // small on purpose: several reads, the last one short
  for (;;) {
    const Result<size_t> got = file.read(buffer, sizeof buffer);
    if (!got) return "<read failed>";
    if (*got == 0) return bytes;
    bytes.append(buffer, *got);
  }
}

bool writeAll(OutputFile& file, const std::string& bytes) {
  const Result<size_t> written = file.write(bytes.data(), bytes.size());
  return written && *written == bytes.size();
}

// A lock name no other process uses, in the namespace the program's own names use.
std::u16string uniqueLockName() {
  std::random_device random;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFF;
  return u"Local\\Tavrinel_platform_test_" + utf8ToUtf16(std::to_string(random())) + u"_" +
         utf8ToUtf16(std::to_string(now));
}

TEST(Platform, CreateNewNeverReplacesAnything) {
  Scratch dir;
  const fs::path p = dir.path() / "out.srt";
  {
    OutputFile file;
    ASSERT_EQ(file.createNew(p), OutputFile::Created::Ok);
    EXPECT_TRUE(writeAll(file, "first"));
  }
  OutputFile again;
  EXPECT_EQ(again.createNew(p), OutputFile::Created::Exists);
  EXPECT_EQ(readAll(p), "first");
  // A directory takes the name as well.
  fs::create_directory(dir.path() / "taken.srt");
  OutputFile onDirectory;
  EXPECT_EQ(onDirectory.createNew(dir.path() / "taken.srt"), OutputFile::Created::Exists);
  // A missing folder is a failure, not a taken name.
  OutputFile nowhere;
  const Result<OutputFile::Created> failed = nowhere.createNew(dir.path() / "missing" / "x.srt");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().kind, ErrorKind::Create);
  EXPECT_NE(failed.error().code, 0);
}

TEST(Platform, OpenForAppendCreatesAndAppends) {
  Scratch dir;
  const fs::path p = dir.path() / "queue.txt";
  for (const char* piece : {"ab", "cd", "e"}) {
    OutputFile file;
    ASSERT_TRUE(file.openForAppend(p));
    EXPECT_TRUE(writeAll(file, piece));
  }
  EXPECT_EQ(readAll(p), "abcde");
  OutputFile onDirectory;
  EXPECT_FALSE(onDirectory.openForAppend(dir.path()));
}

TEST(Platform, WholeFileReadsAndWritesTakeEveryByteAndRefuseTooMuch) {
  Scratch dir;
  const fs::path p = dir.path() / "whole.bin";
  std::string big(300000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  {
    OutputFile file;
    ASSERT_EQ(file.createNew(p), OutputFile::Created::Ok);
    ASSERT_TRUE(file.writeAll(big));
    ASSERT_TRUE(file.writeAll(""));
  }
  InputFile file;
  ASSERT_TRUE(file.open(p));
  Result<std::string> bytes = file.readAll();
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(*bytes == big);
  // From the current position; exactly the limit still fits, one byte more does not.
  ASSERT_TRUE(file.seek(100));
  bytes = file.readAll(big.size() - 100);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), big.size() - 100);
  ASSERT_TRUE(file.seek(99));
  bytes = file.readAll(big.size() - 100);
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().kind, ErrorKind::TooLarge);
  // readExactly fails when the file ends first.
  char head[10];
  ASSERT_TRUE(file.seek(0));
  ASSERT_TRUE(file.readExactly(head, sizeof head));
  EXPECT_EQ(std::string(head, sizeof head), big.substr(0, 10));
  ASSERT_TRUE(file.seek(big.size() - 5));
  EXPECT_FALSE(file.readExactly(head, sizeof head));
  // Nothing open: both directions fail.
  InputFile closed;
  EXPECT_FALSE(closed.readAll());
  OutputFile notOpen;
  EXPECT_FALSE(notOpen.writeAll("x"));
}

TEST(Platform, InputFileReadsSizesAndSeeks) {
  Scratch dir;
  const fs::path p = dir.path() / "in.bin";
  {
    OutputFile file;
    ASSERT_EQ(file.createNew(p), OutputFile::Created::Ok);
    ASSERT_TRUE(writeAll(file, "0123456789abcdefghij"));
  }
  EXPECT_EQ(readAll(p), "0123456789abcdefghij");
  InputFile file;
  ASSERT_TRUE(file.open(p));
  EXPECT_EQ(file.size(), uint64_t(20));
  ASSERT_TRUE(file.seek(15));
  char buffer[16];
  Result<size_t> got = file.read(buffer, sizeof buffer);
  ASSERT_TRUE(got);
  EXPECT_EQ(std::string(buffer, *got), "fghij");
  EXPECT_EQ(file.read(buffer, sizeof buffer), size_t(0));
  // Past the end a read gives nothing; a seek too far for a signed offset fails.
  ASSERT_TRUE(file.seek(1000));
  EXPECT_EQ(file.read(buffer, sizeof buffer), size_t(0));
  EXPECT_FALSE(file.seek(uint64_t(1) << 63));
}

TEST(Platform, InputFileRefusesWhatIsNoFile) {
  Scratch dir;
  InputFile missing, folder;
  EXPECT_FALSE(missing.open(dir.path() / "missing.srt"));
  fs::create_directory(dir.path() / "folder.srt");
  EXPECT_FALSE(folder.open(dir.path() / "folder.srt"));
  EXPECT_FALSE(folder.size());
  char c;
  const Result<size_t> got = folder.read(&c, 1);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().kind, ErrorKind::Read);
}

TEST(Platform, FileSizeByNameAndDelete) {
  Scratch dir;
  const fs::path p = dir.path() / "sized.txt";
  EXPECT_FALSE(fileSizeByName(p).has_value());
  {
    OutputFile file;
    ASSERT_TRUE(file.openForAppend(p));
    ASSERT_TRUE(writeAll(file, std::string(4097, 'x')));
  }
  ASSERT_TRUE(fileSizeByName(p).has_value());
  EXPECT_EQ(*fileSizeByName(p), 4097u);
  deleteFile(p);
  EXPECT_FALSE(fileSizeByName(p).has_value());
  deleteFile(p);  // nothing to delete: no effect, no error
}

TEST(Platform, TemporaryFolderExists) {
  const fs::path temp = ensureTemporaryFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(fs::is_directory(temp));
}

TEST(Platform, NamedLockIsClaimedOnceAndGivenBack) {
  const std::u16string name = uniqueLockName();
  NamedLock first;
  ASSERT_EQ(first.tryClaim(name), NamedLock::Claim::Owned);
  NamedLock second;
  EXPECT_EQ(second.tryClaim(name), NamedLock::Claim::HeldElsewhere);
  first.release();
  first.release();  // a second release does nothing
  EXPECT_EQ(second.tryClaim(name), NamedLock::Claim::Owned);
  second.release();
  NamedLock waiter;
  EXPECT_TRUE(waiter.acquire(name));
  waiter.release();
#ifndef _WIN32
  // The Linux locks are files named after the lock; this one is not needed again.
  std::error_code ignored;
  fs::remove(ensureTemporaryFolder() / (utf16ToUtf8(name.substr(name.rfind(u'\\') + 1)) + ".lock"), ignored);
#endif
}

TEST(Platform, LocalTimeIsPlausible) {
  const LocalTime t = localTime();
  EXPECT_GE(t.year, 2000);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_LE(t.hour, 23);
  EXPECT_LE(t.minute, 59);
  EXPECT_LE(t.second, 60);
}

// A pause lasts at least what it is asked for; a negative one is no pause at all (never a
// wait of the huge unsigned value it would make).
TEST(Platform, SleepMillisecondsWaitsAtLeastItsTime) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point before = Clock::now();
  sleepMilliseconds(30);
  // Less a margin: the system's timer and the steady clock tick apart.
  EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(20));
  before = Clock::now();
  sleepMilliseconds(-5);
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(20));
}

TEST(Platform, EnvironmentVariableAbsentWhenUnset) {
  EXPECT_FALSE(environmentVariable("TAVRINEL_PLATFORM_TEST_SURELY_UNSET").has_value());
}

TEST(Platform, DecodeCodePageWestern) {
  EXPECT_EQ(decodeCodePage("", 1252), u"");
  EXPECT_EQ(decodeCodePage("caf\xE9 \x80", 1252), u"caf\u00E9 \u20AC");
  EXPECT_FALSE(decodeCodePage("plain", 0).empty());
}

TEST(Platform, PathTextRoundTrips) {
  for (const std::u16string text : {u"C:\\v\\자막.smi", u"a b/c.srt", u""}) {
    EXPECT_EQ(pathText(pathFromText(text)), text);
  }
  EXPECT_EQ(pathText(pathFromText(u"dir/영화.ko.srt").filename()), u"영화.ko.srt");
#ifdef _WIN32
  // Windows names may hold unpaired surrogates; they survive unchanged.
  const std::u16string odd = u"x" + std::u16string(1, char16_t(0xD800)) + u".srt";
  EXPECT_EQ(pathText(pathFromText(odd)), odd);
#endif
}

TEST(Platform, PathsLongerThanMaxPathWork) {
  Scratch dir;
  fs::path deep = dir.path();
  const std::u16string segment(60, u'가');
  while (pathText(deep).size() < 300) deep /= pathFromText(segment);
#ifdef _WIN32
  fs::create_directories(pathFromText(u"\\\\?\\" + pathText(fs::absolute(deep))));
#else
  fs::create_directories(deep);
#endif
  const fs::path p = deep / "long.srt";
  ASSERT_GT(pathText(p).size(), 260u);
  {
    OutputFile file;
    ASSERT_EQ(file.createNew(p), OutputFile::Created::Ok);
    EXPECT_TRUE(writeAll(file, "deep"));
  }
  EXPECT_EQ(readAll(p), "deep");
  EXPECT_EQ(fileSizeByName(p).value_or(0), 4u);
  OutputFile again;
  EXPECT_EQ(again.createNew(p), OutputFile::Created::Exists);
  deleteFile(p);
  EXPECT_FALSE(fileSizeByName(p).has_value());
}

// The text unit that stands for a byte of a name that is not UTF-8.
std::u16string b(unsigned byte) { return std::u16string(1, char16_t(0xDC00 + byte)); }

// Names that are not UTF-8 on Linux (bytes) or hold unpaired surrogates on Windows: the text
// form turns back into the very same name, so the file named is the file opened.
TEST(Paths, TextFormIsLosslessForEveryName) {
  const std::u16string badName = u"bad" + b(0xFF) + u".srt";
  const std::u16string texts[] = {u"plain.srt", u"\uD55C\uAE00.srt", badName, b(0xB0) + b(0xA1) + u".smi",
                                  u"\U0001F600.srt"};
  for (const std::u16string& text : texts) EXPECT_EQ(pathText(pathFromText(text)), text);
#ifndef _WIN32
  // Wine keeps names as UTF-8 on the host, where an unpaired surrogate has no form.
  EXPECT_EQ(pathFromText(badName).native(), "bad\xFF.srt");
  // CP949 "\uD55C\uAE00": D1 B1 happens to be valid UTF-8 (U+0471); the bytes still come back.
  const fs::path korean("\xC7\xD1\xB1\xDB/a\xEA\xB0\x80");
  EXPECT_EQ(pathText(korean), b(0xC7) + u"\u0471" + b(0xDB) + u"/a\uAC00");
  EXPECT_EQ(pathFromText(pathText(korean)), korean);
  EXPECT_EQ(pathText(fs::path("\xED\xA0\x80")), b(0xED) + b(0xA0) + b(0x80));  // an encoded surrogate is no UTF-8
  Scratch dir;
  const fs::path odd = dir.path() / pathFromText(badName);
  {
    OutputFile file;
    ASSERT_EQ(file.createNew(odd), OutputFile::Created::Ok);
    EXPECT_TRUE(writeAll(file, "odd"));
    EXPECT_TRUE(file.finish());
  }
  std::vector<std::u16string> listed;
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) listed.push_back(pathText(e.path().filename()));
  EXPECT_EQ(listed, std::vector<std::u16string>{badName});
  EXPECT_EQ(readAll(dir.path() / pathFromText(listed.front())), "odd");
  EXPECT_FALSE(fileSizeByName(dir.path() / pathFromText(u"bad\uFFFD.srt")).has_value());
#endif
}

TEST(SavingOutputs, MoveToNewNameNeverReplaces) {
  Scratch dir;
  const fs::path from = dir.path() / "from.tmp", to = dir.path() / "to.srt", taken = dir.path() / "taken.srt";
  for (const auto& [path, bytes] : {std::pair{from, "new"}, std::pair{taken, "old"}}) {
    OutputFile file;
    ASSERT_EQ(file.createNew(path), OutputFile::Created::Ok);
    EXPECT_TRUE(writeAll(file, bytes));
    EXPECT_TRUE(file.finish());
    EXPECT_FALSE(file.finish());  // nothing open any more
  }
  EXPECT_TRUE(nameExists(taken));
  EXPECT_FALSE(nameExists(to));
  EXPECT_EQ(moveToNewName(from, taken), Moved::NameTaken);
  EXPECT_EQ(readAll(taken), "old");
  EXPECT_EQ(readAll(from), "new");
  EXPECT_EQ(moveToNewName(from, to), Moved::Done);
  EXPECT_EQ(readAll(to), "new");
  EXPECT_FALSE(nameExists(from));
  const Result<Moved> nothing = moveToNewName(from, dir.path() / "again.srt");  // nothing to move
  ASSERT_FALSE(nothing);
  EXPECT_EQ(nothing.error().kind, ErrorKind::Move);
}

// A temporary file is deleted as a dead run's only when nobody has it open from createNew.
TEST(SavingOutputs, DeleteUnusedFileSparesAFileBeingWritten) {
  Scratch dir;
  const fs::path p = dir.path() / ".tavrinel-1-0123456789abcdef.tmp";
  OutputFile file;
  ASSERT_EQ(file.createNew(p), OutputFile::Created::Ok);
  EXPECT_FALSE(deleteUnusedFile(p));
  EXPECT_TRUE(nameExists(p));
  EXPECT_TRUE(file.finish());
  EXPECT_TRUE(deleteUnusedFile(p));
  EXPECT_FALSE(nameExists(p));
  EXPECT_FALSE(deleteUnusedFile(dir.path()));  // no regular file
}

TEST(SavingOutputs, ProcessesAreGoneOnlyWhenTheyAre) {
  EXPECT_FALSE(processIsGone(currentProcessId()));
  EXPECT_TRUE(processIsGone(2147483000u));  // above any process id the system gives
  EXPECT_FALSE(processIsGone(0));
}

TEST(SavingOutputs, OpenablePathOfAPathLongerThanTheSystemOpens) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: PATH_MAX";
#endif
  const fs::path here = fs::current_path();
  const fs::path shortPath = here / "a.srt";
  EXPECT_EQ(openablePath(shortPath), shortPath);
  fs::path deep = here;
  for (int i = 0; i < 25; ++i) deep /= std::string(200, 'd');
  EXPECT_EQ(openablePath(deep / "a.srt").native(), fs::path(deep / "a.srt").native().substr(here.native().size() + 1));
  const fs::path elsewhere = fs::path("/elsewhere") / deep.relative_path() / "a.srt";
  EXPECT_EQ(openablePath(elsewhere), elsewhere);  // not below the current folder
}

TEST(SavingOutputs, TruncateOwnFileCutsBack) {
  Scratch dir;
  const fs::path p = dir.path() / "queue.txt";
  {
    OutputFile file;
    ASSERT_TRUE(file.openForAppend(p));
    EXPECT_TRUE(writeAll(file, "keep+drop"));
  }
  EXPECT_TRUE(truncateOwnFile(p, 4));
  EXPECT_EQ(readAll(p), "keep");
  EXPECT_FALSE(truncateOwnFile(dir.path() / "missing.txt", 0));
}

}  // namespace
}  // namespace tav::platform
