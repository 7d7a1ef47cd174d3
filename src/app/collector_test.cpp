#include "app/collector.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <thread>

#include "app/temp_files.h"
#include "platform/platform.h"
#include "test_support/environment.h"
#include "text/strings.h"
#include "test_support/files.h"
#include "test_support/inputs.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::ScratchTmpDir;
using test::writeBytes;
using Paths = InputList;

std::string le(std::u16string_view text) { return utf16LeBytes(text); }

const CollectorNames kNames = collectorNames(SubtitleFormat::Srt);

fs::path queueFile() { return tempFilePath(kNames.queueFile); }

// The owner line this process puts before its paths.
std::u16string ownerLine() { return u"#pid " + toDecimal(int64_t(platform::currentProcessId())) + u"\n"; }

SubtitleInput input(const fs::path& path) { return test::inputAt(path); }
Paths paths(std::initializer_list<fs::path> list) { return test::inputsAt(list); }

struct ParseCase {
  const char16_t* text;
  std::vector<const char*> expected;
};

TEST(Collector, ParseQueueTextCleansLines) {
  const ParseCase cases[] = {
      {u"", {}},
      {u"/v/ep01.smi\n/v/ep02.smi\n", {"/v/ep01.smi", "/v/ep02.smi"}},
      {u"/v/a.srt\r\n  /v/b.srt \t\r\n\n\n   \n/v/notes.txt\n/v/c.ASS", {"/v/a.srt", "/v/b.srt", "/v/c.ASS"}},
      {u"/v/notes.txt\n/v/a.srt", {"/v/a.srt"}},
      {u"/v/a.srt\r\r\n", {"/v/a.srt"}},                    // one CR removed, then blanks trimmed
      {u"/v/a.srt\n/v/a.srt\n", {"/v/a.srt", "/v/a.srt"}},  // duplicates stay
      {u"/v/.srt\n/v/x.srt.bak\n/v/dir.srt/", {}},          // no subtitle extension
      {u"\u3000/v/a.srt\u00A0\n", {"/v/a.srt"}},            // the program's white-space set
      {u"/v/a.srt\n\n", {"/v/a.srt"}},
      {u"/v/a.Sami\n/v/b.ssa\n/v/c.vtt", {"/v/a.Sami", "/v/b.ssa", "/v/c.vtt"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Paths expected;
    for (const char* e : cases[i].expected) expected.push_back(input(e));
    EXPECT_EQ(parseQueueText(cases[i].text), expected) << "case " << i;
  }
  // Each line is classified as the command line classifies its arguments.
  EXPECT_EQ(parseQueueText(u"/v/a.Sami")[0].format, SubtitleFormat::Smi);
}

TEST(Collector, ParseQueueTextDropsLinesWithNul) {
  // "/v/a.srt\0x.srt" would open /v/a.srt at the operating system: another file than named.
  const std::u16string text(u"/v/a.srt\0x.srt\n/v/b.srt", 23);
  EXPECT_EQ(parseQueueText(text), paths({"/v/b.srt"}));
}

TEST(Collector, ParseQueueTextSurvivesGarbage) {
  std::u16string text;
  for (uint32_t i = 0; i < 70000; ++i) text.push_back(char16_t(i * 7919u));
  text += u"\n/v/ok.srt";
  const Paths got = parseQueueText(text);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), input("/v/ok.srt"));
}

TEST(Collector, PollUntilSettled) {
  struct Case {
    const char* name;
    std::vector<uint64_t> sizes;  // one per poll; the last repeats
    int polls;
  };
  const Case cases[] = {
      {"missing or constant file: one poll to learn, six to confirm", {0}, 7},
      {"steady from the start", {40}, 7},
      {"grows twice, then settles", {0, 20, 40}, 9},
      {"never stops changing: the poll limit", {}, 80},
  };
  for (const Case& c : cases) {
    int calls = 0;
    int slept = 0;
    const int polls = pollUntilSettled(
        [&] {
          const size_t i = size_t(calls++);
          if (c.sizes.empty()) return uint64_t(i);
          return i < c.sizes.size() ? c.sizes[i] : c.sizes.back();
        },
        [&](int ms) { slept += ms; });
    EXPECT_EQ(polls, c.polls) << c.name;
    EXPECT_EQ(slept, 50 * c.polls) << c.name;
  }
}

TEST(Collector, NoTemporaryFolderWhenItIsALink) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: symbolic links cannot be made here";
#endif
  ScratchTmpDir tmp;
  const fs::path own = platform::ensureTemporaryFolder();
  ASSERT_FALSE(own.empty());
  fs::remove(own);
  fs::create_directory(tmp.root() / "elsewhere");
  fs::permissions(tmp.root() / "elsewhere", fs::perms::owner_all);
  fs::create_directory_symlink(tmp.root() / "elsewhere", own);
  EXPECT_TRUE(tempFilePath(kNames.queueFile).empty());

  Paths inputs = paths({"/v/a.srt"});
  const Result<GatherOutcome> gathered = gatherInputs(inputs, SubtitleFormat::Srt);
  ASSERT_FALSE(gathered);
  EXPECT_EQ(gathered.error().kind, ErrorKind::TempFolder);
  EXPECT_EQ(inputs, paths({"/v/a.srt"}));
  EXPECT_TRUE(fs::is_empty(tmp.root() / "elsewhere"));
}

TEST(Collector, AppendWritesUtf16LeLinesWithoutMark) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  ASSERT_TRUE(appendToQueue(paths({"/v/ep01.smi", "/v/한글.srt"}), kNames.queueWriterLock, kNames.queueFile));
  ASSERT_TRUE(appendToQueue(paths({"/v/ep02.smi"}), kNames.queueWriterLock, kNames.queueFile));
  EXPECT_EQ(readBytes(queueFile()), le(ownerLine() + u"/v/ep01.smi\n/v/한글.srt\n" + ownerLine() + u"/v/ep02.smi\n"));
}

TEST(Collector, AppendStartsOnAFreshLineAfterADamagedQueue) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"", le(ownerLine() + u"/v/new.srt\n")},
      {le(u"/v/a.srt\n"), le(u"/v/a.srt\n" + ownerLine() + u"/v/new.srt\n")},
      {le(u"/v/a.srt"), le(u"/v/a.srt\n" + ownerLine() + u"/v/new.srt\n")},  // last line unfinished
      {le(u"/v/a.srt") + "A", le(u"/v/a.srt") + std::string("A\0", 2) + le(u"\n" + ownerLine() + u"/v/new.srt\n")},
      {"\n", std::string("\n\0", 2) + le(u"\n" + ownerLine() + u"/v/new.srt\n")},  // an odd byte that looks like LF
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ScratchTmpDir tmp;
    if (!cases[i].before.empty()) writeBytes(queueFile(), cases[i].before);
    ASSERT_TRUE(appendToQueue(paths({"/v/new.srt"}), kNames.queueWriterLock, kNames.queueFile));
    EXPECT_EQ(readBytes(queueFile()), cases[i].after) << "case " << i;
    const Paths read = readQueue(kNames.queueFile);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), input("/v/new.srt")) << "case " << i;
  }
}

TEST(Collector, ReadQueueCleansAndDeletes) {
  ScratchTmpDir tmp;
  writeBytes(queueFile(), le(u"/v/a.srt\r\n  /v/b.smi  \n\n\r\n/v/notes.txt\n/v/c.ass") + "x");  // odd last byte
  bool opened = false;
  EXPECT_EQ(readQueue(kNames.queueFile, &opened), paths({"/v/a.srt", "/v/b.smi", "/v/c.ass"}));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(fs::exists(queueFile()));
}

TEST(Collector, ReadQueueOfMissingFileIsEmpty) {
  ScratchTmpDir tmp;
  bool opened = true;
  EXPECT_TRUE(readQueue(kNames.queueFile, &opened).empty());
  EXPECT_FALSE(opened);
}

TEST(Collector, ReadQueueRefusesALink) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: symbolic links cannot be made here";
#endif
  ScratchTmpDir tmp;
  const fs::path target = tmp.root() / "target.txt";
  writeBytes(target, le(u"/v/a.srt\n"));
  fs::create_symlink(target, queueFile());
  bool opened = true;
  EXPECT_TRUE(readQueue(kNames.queueFile, &opened).empty());
  EXPECT_FALSE(opened);
  EXPECT_TRUE(fs::exists(target));
}

TEST(Collector, QueueFormIsAbsoluteAndRefusesWhatALineCannotCarry) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  const std::optional<Paths> relative = queueForm(paths({"a.srt", "/v/b.srt"}));
  ASSERT_TRUE(relative);
  EXPECT_EQ((*relative)[0], input(fs::current_path() / "a.srt"));
  EXPECT_EQ((*relative)[1], input("/v/b.srt"));
  // A blank at the start of a relative path is inside the line once the path is absolute.
  const std::optional<Paths> blank = queueForm(paths({" a.srt"}));
  ASSERT_TRUE(blank);
  EXPECT_EQ((*blank)[0], input(fs::current_path() / " a.srt"));
  for (const char* bad : {"/v/a\nb.srt", "/v/a\rb.srt", "/v/a.srt\t", "/v/a.srt\u3000"})
    EXPECT_FALSE(queueForm(paths({"/v/ok.srt", bad}))) << bad;
}

// A queue there before the election was never read: its collector died in its wait. With none
// of its processes left waiting, the new collector converts its own selection only, never the
// dead run's paths.
TEST(Collector, KilledCollectorsQueueIsNotReplayed) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  writeBytes(queueFile(), le(u"/old/run.srt\r\n"));  // left by a collector killed in its wait
  Paths inputs = paths({"/v/a.srt", "/v/b.srt"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Srt), GatherOutcome::Collected);
  EXPECT_EQ(inputs, paths({"/v/a.srt", "/v/b.srt"}));
  EXPECT_FALSE(fs::exists(queueFile()));
}

TEST(Collector, SiblingHandsOverWhileACollectorHoldsTheLock) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  platform::NamedLock collector;
  ASSERT_EQ(collector.tryClaim(kNames.collectorLock), platform::NamedLock::Claim::Owned);
  Paths inputs = paths({"/v/a.srt"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Srt), GatherOutcome::HandedOver);
  EXPECT_EQ(readBytes(queueFile()), le(ownerLine() + u"/v/a.srt\n"));
}

// A stale queue keeps the lines of the processes still alive: siblings waiting for their
// pick-up. Lines of no known owner, of dead owners and an unfinished last line are dropped.
TEST(Collector, LinesOfLiveOwnersKeepOnlyWaitingSiblings) {
  const auto gone = [](uint64_t id) { return id == 7 || id == 8; };
  const struct {
    const char16_t* queue;
    const char16_t* kept;
  } cases[] = {
      {u"", u""},
      {u"/old/a.srt\n", u""},  // an older run's lines: no owner
      {u"#pid 7\n/v/dead.srt\n#pid 42\n/v/a.srt\n/v/b.srt\n", u"#pid 42\n/v/a.srt\n/v/b.srt\n"},
      {u"#pid 42\n/v/a.srt\n#pid 8\n/v/dead.srt\n#pid 43\n/v/c.srt\n", u"#pid 42\n/v/a.srt\n#pid 43\n/v/c.srt\n"},
      {u"#pid 42\n/v/a.srt\n/v/half.sr", u"#pid 42\n/v/a.srt\n"},
      {u"#pid 42\r\n/v/a.srt\r\n", u"#pid 42\r\n/v/a.srt\r\n"},
      {u"#pid 0\n/v/a.srt\n#pid x1\n/v/b.srt\n#pid \n/v/c.srt\n#pid 1234567890123456789\n/v/d.srt\n", u""},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(linesOfLiveOwners(cases[i].queue, gone), cases[i].kept) << "case " << i;
}

// A sibling exits only once a collector has read its paths; until then it waits.
TEST(Collector, SiblingWaitsUntilTheCollectorHasReadItsPaths) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  platform::NamedLock collector;
  ASSERT_EQ(collector.tryClaim(kNames.collectorLock), platform::NamedLock::Claim::Owned);
  std::optional<GatherOutcome> outcome;
  std::thread sibling([&outcome] {
    Paths inputs = paths({"/v/a.srt"});
    if (gatherInputs(inputs, SubtitleFormat::Srt) != GatherOutcome::HandedOver) return;
    if (const Result<GatherOutcome> picked = awaitPickUp(inputs, SubtitleFormat::Srt)) outcome = *picked;
  });
  while (!fs::exists(queueFile())) platform::sleepMilliseconds(1);
  {
    platform::NamedLock writer;  // reads as a collector does: the sibling's append is whole
    ASSERT_TRUE(writer.acquire(kNames.queueWriterLock));
    EXPECT_EQ(readQueue(kNames.queueFile), paths({"/v/a.srt"}));
    collector.release();
  }
  sibling.join();
  EXPECT_EQ(outcome, GatherOutcome::HandedOver);
}

// Regression: a sibling exited as soon as its paths were queued, so a collector killed before
// reading them (its terminal closed) took them along and nothing was converted or said.
TEST(Collector, SiblingOfADeadCollectorCollectsWhatStillWaits) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  // The dead collector's own line has no living owner; this process stands for the siblings.
  writeBytes(queueFile(), le(u"/v/collector.srt\n" + ownerLine() + u"/v/mine.srt\n" + ownerLine() + u"/v/other.srt\n"));
  Paths inputs = paths({"/v/mine.srt"});
  EXPECT_EQ(awaitPickUp(inputs, SubtitleFormat::Srt), GatherOutcome::Collected);
  EXPECT_EQ(inputs, paths({"/v/mine.srt", "/v/other.srt"}));
  EXPECT_FALSE(fs::exists(queueFile()));
  // With the queue read, the siblings still waiting see their paths taken.
  EXPECT_EQ(awaitPickUp(inputs, SubtitleFormat::Srt), GatherOutcome::HandedOver);
}

// The gap a plain protocol leaves: a sibling that saw the collector lock held, but got the
// queue-writer lock only after the collector had read and deleted the queue, would append to
// a queue nobody reads. It must find the collector gone and collect itself.
TEST(Collector, SiblingBecomesCollectorWhenTheCollectorHasGone) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  Paths inputs = paths({"/v/late.srt"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Srt), GatherOutcome::Collected);
  EXPECT_EQ(inputs, paths({"/v/late.srt"}));
  EXPECT_FALSE(fs::exists(queueFile()));
  // It gave the collector lock up again.
  platform::NamedLock next;
  EXPECT_EQ(next.tryClaim(kNames.collectorLock), platform::NamedLock::Claim::Owned);
}

TEST(Collector, PathThatALineCannotCarryRunsAlone) {
  ScratchTmpDir tmp;
  Paths inputs = paths({"/v/a\nb.srt"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Srt), GatherOutcome::Alone);
  EXPECT_EQ(inputs, paths({"/v/a\nb.srt"}));
  EXPECT_FALSE(fs::exists(queueFile()));
}

TEST(Collector, QueueThatIsNoRegularFileRunsTheSiblingAlone) {
  ScratchTmpDir tmp;
  fs::create_directory(queueFile());  // appends are impossible
  platform::NamedLock collector;
  ASSERT_EQ(collector.tryClaim(kNames.collectorLock), platform::NamedLock::Claim::Owned);
  Paths inputs = paths({"/v/a.srt"});
  const Result<GatherOutcome> gathered = gatherInputs(inputs, SubtitleFormat::Srt);
  ASSERT_FALSE(gathered);  // its paths stay with it, and the run is told why
  EXPECT_EQ(gathered.error().kind, ErrorKind::Create);
  EXPECT_EQ(inputs, paths({"/v/a.srt"}));
}

TEST(Collector, CollectorKeepsItsOwnPathsWhenTheQueueIsUnusable) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  fs::create_directory(queueFile());
  Paths inputs = paths({"/v/a.srt", "/v/b.srt"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Srt), GatherOutcome::Collected);
  EXPECT_EQ(inputs, paths({"/v/a.srt", "/v/b.srt"}));
}

// The settle wait overlaps the work: what is queued before it goes to the sink at once, and a
// sibling's path queued during the wait goes to it once, never again in the final list.
TEST(Collector, PathQueuedDuringTheWaitIsPassedOnOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  writeBytes(queueFile(), le(u"/old/run.srt\n"));  // left by a dead collector: never passed on
  std::vector<Paths> batches;
  const InputSink sink = [&batches](Paths given) {
    batches.push_back(given);
    if (batches.size() == 1) {  // a sibling queues its path while the collector waits
      EXPECT_TRUE(appendToQueue(paths({"/v/late.srt"}), kNames.queueWriterLock, kNames.queueFile));
    }
  };
  Paths inputs = paths({"/v/a.srt", "/v/b.srt"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Srt, sink), GatherOutcome::Collected);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0], paths({"/v/a.srt", "/v/b.srt"}));
  EXPECT_EQ(batches[1], paths({"/v/late.srt"}));
  EXPECT_TRUE(inputs.empty());  // nothing left that the sink has not had
  EXPECT_FALSE(fs::exists(queueFile()));
}

// Own paths that could not be queued go to the sink first, and only once.
TEST(Collector, OwnPathsOutsideAnUnusableQueueArePassedOnOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  fs::create_directory(queueFile());
  std::vector<Paths> batches;
  Paths inputs = paths({"/v/a.srt", "/v/b.srt"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Srt, [&batches](Paths p) { batches.push_back(p); }),
            GatherOutcome::Collected);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0], paths({"/v/a.srt", "/v/b.srt"}));
  EXPECT_TRUE(inputs.empty());
}

// Lock files are locked per open file, so threads stand in for processes here. Whatever the
// interleaving, every path ends up with exactly one collector.
TEST(Collector, ConcurrentSiblingsLoseNoPath) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX absolute paths";
#endif
  ScratchTmpDir tmp;
  constexpr int kSiblings = 12;
  std::vector<Paths> results(kSiblings);
  std::vector<std::optional<GatherOutcome>> outcomes(kSiblings);
  std::vector<std::thread> threads;
  for (int i = 0; i < kSiblings; ++i) {
    threads.emplace_back([i, &results, &outcomes] {
      Paths inputs{input("/v/ep" + std::to_string(i) + ".srt")};
      const Result<GatherOutcome> gathered = gatherInputs(inputs, SubtitleFormat::Srt);
      if (gathered) outcomes[size_t(i)] = *gathered;
      results[size_t(i)] = inputs;
    });
  }
  for (std::thread& t : threads) t.join();
  std::multiset<std::string> gathered;
  for (int i = 0; i < kSiblings; ++i) {
    ASSERT_TRUE(outcomes[size_t(i)].has_value());
    ASSERT_NE(outcomes[size_t(i)], GatherOutcome::Alone);
    if (outcomes[size_t(i)] == GatherOutcome::Collected)
      for (const SubtitleInput& p : results[size_t(i)]) gathered.insert(p.path.string());
  }
  std::multiset<std::string> expected;
  for (int i = 0; i < kSiblings; ++i) expected.insert("/v/ep" + std::to_string(i) + ".srt");
  EXPECT_EQ(gathered, expected);
  EXPECT_FALSE(fs::exists(queueFile()));
}

TEST(Collector, NamesCarryTheTarget) {
  const struct {
    SubtitleFormat target;
    const char16_t* collector;
    const char16_t* writer;
    const char16_t* queue;
  } cases[] = {
      {SubtitleFormat::Smi, u"Local\\Brellix_collector_smi", u"Local\\Brellix_queue_writer_smi",
       u"Brellix_queue_smi.txt"},
      {SubtitleFormat::Srt, u"Local\\Brellix_collector_srt", u"Local\\Brellix_queue_writer_srt",
       u"Brellix_queue_srt.txt"},
      {SubtitleFormat::Ass, u"Local\\Brellix_collector_ass", u"Local\\Brellix_queue_writer_ass",
       u"Brellix_queue_ass.txt"},
      {SubtitleFormat::Vtt, u"Local\\Brellix_collector_vtt", u"Local\\Brellix_queue_writer_vtt",
       u"Brellix_queue_vtt.txt"},
  };
  for (const auto& c : cases) {
    const CollectorNames names = collectorNames(c.target);
    EXPECT_EQ(names.collectorLock, c.collector);
    EXPECT_EQ(names.queueWriterLock, c.writer);
    EXPECT_EQ(names.queueFile, c.queue);
  }
  // A --dual run merges only with --dual runs of its format.
  const CollectorNames dual = collectorNames(SubtitleFormat::Ass, true);
  EXPECT_EQ(dual.collectorLock, u"Local\\Brellix_collector_ass_dual");
  EXPECT_EQ(dual.queueWriterLock, u"Local\\Brellix_queue_writer_ass_dual");
  EXPECT_EQ(dual.queueFile, u"Brellix_queue_ass_dual.txt");
}

// Regression: one set of names for every target merged an ASS selection into a SubRip one,
// converting its files to the other run's format.
TEST(Collector, RunsOfAnotherTargetDoNotMerge) {
  ScratchTmpDir tmp;
  platform::NamedLock srtCollector;
  ASSERT_EQ(srtCollector.tryClaim(collectorNames(SubtitleFormat::Srt).collectorLock),
            platform::NamedLock::Claim::Owned);
  Paths inputs = paths({"/v/b.ass"});
  EXPECT_EQ(gatherInputs(inputs, SubtitleFormat::Ass), GatherOutcome::Collected);
  // Its own input only (made absolute, which on Windows adds a drive).
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].path.filename(), "b.ass");
  EXPECT_EQ(inputs[0].format, SubtitleFormat::Ass);
  EXPECT_FALSE(fs::exists(tempFilePath(collectorNames(SubtitleFormat::Srt).queueFile)));
}

}  // namespace
}  // namespace tav
