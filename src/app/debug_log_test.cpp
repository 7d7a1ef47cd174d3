/*
 * Tests the log line's format, then the log file each debugLog call leaves in the temporary folder
 * under a ScratchTmpDir with the switches set through ScopedEnv: which switch values write, the
 * UTF-16LE bytes with no byte-order mark, recreation after deletion, and the cases where nothing
 * may be written. File checks go through logFile(), so they look where debugLog itself writes.
 */
#include "app/debug_log.h"

#include <gtest/gtest.h>

#include "app/temp_files.h"
#include "test_support/environment.h"
#include "test_support/files.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::ScopedEnv;
using test::ScratchTmpDir;

fs::path logFile() { return tempFilePath(kDebugLogFileName); }

TEST(DebugLog, LineFormat) {
  struct Case {
    platform::LocalTime time;
    const char16_t* message;
    const char16_t* line;
  };
  const Case cases[] = {
      {{2024, 3, 9, 21, 5, 17}, u"inputFiles=3", u"[2024-03-09 21:05:17] inputFiles=3\r\n"},
      {{1999, 12, 31, 0, 0, 0}, u"arg=한글.srt", u"[1999-12-31 00:00:00] arg=한글.srt\r\n"},
      {{2024, 1, 1, 1, 1, 1}, u"", u"[2024-01-01 01:01:01] \r\n"},
      // A line break inside an argument must not start a line of its own.
      {{2024, 1, 1, 1, 1, 1}, u"arg=a\r\nb.srt", u"[2024-01-01 01:01:01] arg=a\\r\\nb.srt\r\n"},
  };
  // The last case shows CR and LF in the message turning into the visible pairs "\r" and "\n",
  // while the closing CR LF stays real.
  for (const Case& c : cases) EXPECT_EQ(debugLogLine(c.time, c.message), c.line);
}

TEST(DebugLog, LineFormatSurvivesOutOfRangeTime) {
  // The %04d and %02d widths are minimums, so the year and the month print in full: the stamp
  // grows to 37 characters but still fits the 64-byte buffer, and the message still follows it.
  const std::u16string line = debugLogLine({2147483647, -2147483647 - 1, 99, 99, 99, 99}, u"x");
  EXPECT_EQ(line.substr(0, 12), u"[2147483647-");
  EXPECT_EQ(line.substr(line.size() - 3), u"x\r\n");
}

struct SwitchCase {
  const char* name;
  std::optional<std::string> tavrinel;
  std::optional<std::string> brellix;
  bool writes;
};

// Only emptiness counts: "0" and "no" enable like any other non-empty value, and an empty
// TAVRINEL_DEBUG passes the decision to BRELLIX_DEBUG.
TEST(DebugLog, Switches) {
  const SwitchCase cases[] = {
      {"neither set", std::nullopt, std::nullopt, false},
      {"both empty", "", "", false},
      {"TAVRINEL_DEBUG=0 still enables", "0", std::nullopt, true},
      {"TAVRINEL_DEBUG=no still enables", "no", std::nullopt, true},
      {"empty TAVRINEL_DEBUG falls back to BRELLIX_DEBUG", "", "1", true},
      {"BRELLIX_DEBUG alone", std::nullopt, "yes", true},
  };
  for (const SwitchCase& c : cases) {
    // Declared inside the loop, so each case checks its own folder and not a log left by an
    // earlier case.
    ScratchTmpDir tmp;
    ScopedEnv a("TAVRINEL_DEBUG", c.tavrinel);
    ScopedEnv b("BRELLIX_DEBUG", c.brellix);
    debugLog(u"launch argc=1");
    EXPECT_EQ(fs::exists(logFile()), c.writes) << c.name;
  }
}

TEST(DebugLog, AppendsUtf16LeLinesWithoutMark) {
  ScratchTmpDir tmp;
  ScopedEnv on("TAVRINEL_DEBUG", "1");
  debugLog(u"launch argc=2");
  debugLog(u"arg=가.srt");
  const std::string bytes = readBytes(logFile());
  ASSERT_GE(bytes.size(), 2u);
  // '[' in UTF-16LE is the bytes '[' and 0, so the file starts right with the stamp.
  EXPECT_EQ(bytes.substr(0, 2), std::string("[\0", 2));  // no byte-order mark
  ASSERT_EQ(bytes.size() % 2, 0u);
  std::u16string text;
  for (size_t i = 0; i < bytes.size(); i += 2)
    text.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
  const size_t firstEnd = text.find(u"\r\n");
  ASSERT_NE(firstEnd, std::u16string::npos);
  // 22 is the stamp's length: "[" 1, the date 10, a blank 1, the time 8, "]" 1 and a blank 1.
  EXPECT_EQ(text.substr(22, firstEnd - 22), u"launch argc=2");
  EXPECT_EQ(text.substr(firstEnd + 2 + 22), u"arg=가.srt\r\n");
  // Two 22-unit stamps, "launch argc=2" (13), "arg=가.srt" (9, since 가 is one unit) and two CR LF
  // (4).
  EXPECT_EQ(text.size(), 2 * 22 + 13 + 9 + 4);
}

TEST(DebugLog, RecreatesADeletedLog) {
  ScratchTmpDir tmp;
  ScopedEnv on("TAVRINEL_DEBUG", "1");
  debugLog(u"one");
  fs::remove(logFile());
  debugLog(u"two");
  // 54 bytes is one line of 27 UTF-16 units, so the new file holds only "two".
  EXPECT_EQ(readBytes(logFile()).size(), size_t(2 * (22 + 3 + 2)));
}

TEST(DebugLog, WritesNothingWithoutAPrivateTemporaryFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: the private tavrinel-<uid> folder is Linux's";
#endif
  ScratchTmpDir tmp;
  ScopedEnv on("TAVRINEL_DEBUG", "1");
  const fs::path own = platform::ensureTemporaryFolder();
  // Giving the group read and search access makes the folder shared, so no log may appear in it.
  fs::permissions(own, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);  // shared: refused
  debugLog(u"launch argc=1");
  EXPECT_FALSE(fs::exists(own / "Tavrinel_debug.log"));
}

TEST(DebugLog, RefusesALinkInPlaceOfTheLog) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: symbolic links cannot be made here";
#endif
  ScratchTmpDir tmp;
  ScopedEnv on("TAVRINEL_DEBUG", "1");
  const fs::path target = tmp.root() / "victim";
  test::writeBytes(target, "keep");
  // A link at the log's name must not be followed: the file it points to keeps its bytes.
  fs::create_symlink(target, logFile());
  debugLog(u"launch argc=1");
  EXPECT_EQ(readBytes(target), "keep");
}

}  // namespace
}  // namespace tav
