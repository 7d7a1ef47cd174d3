/*
 * Checks how many workers a run gets and that runs convert each input exactly once. workerCount is
 * tested through a table of machine and variable values, then with the variables set through
 * ScopedEnv. convertAll and WorkerPool get inputs at paths that cannot be opened, so each
 * conversion records one failure. Counting failures per input then shows whether any input was
 * skipped or converted twice, whatever the thread count.
 */
#include "app/worker_pool.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "test_support/environment.h"
#include "test_support/inputs.h"

namespace tav {
namespace {

using test::ScopedEnv;

struct CountCase {
  const char* name;
  uint32_t n;
  unsigned hardware;
  std::optional<std::string> tavrinel;
  std::optional<std::string> brellix;
  uint32_t expected;
};

TEST(WorkerPool, WorkerCount) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: long is 32 bits on Windows, so strtol saturates lower";
#endif
  const std::optional<std::string> unset;
  // The table shows the count is the input count held to the hardware threads, with an unknown
  // count taken as 4. A parsed TAVRINEL_THREADS override replaces the hardware count and is held
  // only to the inputs. A value that does not parse, or is zero or less, falls back to the default
  // without reading BRELLIX_THREADS. For example "3x" parses as 3, so 20 inputs get 3 workers.
  const CountCase cases[] = {
      {"8 threads, 3 inputs", 3, 8, unset, unset, 3},
      {"8 threads, 20 inputs", 20, 8, unset, unset, 8},
      {"unknown hardware counts as 4", 20, 0, unset, unset, 4},
      {"unknown hardware, 2 inputs", 2, 0, unset, unset, 2},
      {"override may exceed the hardware", 20, 8, "16", unset, 16},
      {"override held to the inputs", 5, 8, "16", unset, 5},
      {"override 1", 20, 8, "1", unset, 1},
      {"override 0: default", 20, 8, "0", unset, 8},
      {"override -3: default", 20, 8, "-3", unset, 8},
      {"override abc: default", 20, 8, "abc", unset, 8},
      {"abc is used, BRELLIX_THREADS not read", 20, 8, "abc", "2", 8},
      {"BRELLIX_THREADS when TAVRINEL_THREADS is unset", 10, 8, unset, "2", 2},
      {"parsing stops at the first non-digit", 20, 8, "3x", unset, 3},
      {"leading blanks and a plus sign", 20, 8, "  +6", unset, 6},
      {"saturates instead of overflowing", 20, 8, "99999999999999999999", unset, 20},
      {"negative saturation: default", 20, 8, "-99999999999999999999", unset, 8},
      {"huge count of inputs", 4000000000u, 8, "99999999999999999999", unset, 4000000000u},
      {"a sign alone is no number", 20, 8, "-", unset, 8},
      {"zero inputs still give one worker", 0, 8, unset, unset, 1},
      {"zero inputs with an override", 0, 0, "5", unset, 1},
  };
  // The case name is streamed into each failure message, so a failing row can be told apart.
  for (const CountCase& c : cases)
    EXPECT_EQ(workerCount(c.n, c.hardware, c.tavrinel, c.brellix), c.expected) << c.name;
}

TEST(WorkerPool, WorkerCountReadsTheEnvironment) {
  struct Case {
    std::optional<std::string> tavrinel;
    std::optional<std::string> brellix;
    uint32_t n;
    uint32_t expected;
  };
  // In the first row the empty TAVRINEL_THREADS counts as unset, so BRELLIX_THREADS gives min(10,
  // 2) = 2. In the last row one input caps the count at 1, so the expectation holds on any
  // machine.
  const Case cases[] = {
      {"", "2", 10, 2},  // empty counts as unset
      {"3", "2", 10, 3},
      {"abc", "2", 1, 1},
  };
  for (const Case& c : cases) {
    ScopedEnv a("TAVRINEL_THREADS", c.tavrinel);
    ScopedEnv b("BRELLIX_THREADS", c.brellix);
    EXPECT_EQ(workerCount(c.n), c.expected);
  }
}

// How many times each input failed: the inputs of these tests cannot be opened, so each
// conversion leaves exactly one failure.
std::map<std::filesystem::path, int> timesEachInputFailed(const RunTotals& totals) {
  // Counting per path, rather than taking the list's size, shows a duplicate as a 2 and a skipped
  // input as a missing key.
  std::map<std::filesystem::path, int> times;
  for (const RunTotals::FailedInput& failed : totals.failedInputs) ++times[failed.input];
  return times;
}

// "/nonexistent/tavrinel/f0.srt" .. "f<n-1>.srt", once each.
std::map<std::filesystem::path, int> onceEach(int n) {
  std::map<std::filesystem::path, int> times;
  for (int i = 0; i < n; ++i) times["/nonexistent/tavrinel/f" + std::to_string(i) + ".srt"] = 1;
  return times;
}

TEST(WorkerPool, EveryInputIsConvertedOnceWhateverTheThreadCount) {
  // These values cover one worker, a few, the default from values that do not parse or are
  // negative, and a saturated override held to the 25 inputs.
  for (const char* threads : {"1", "2", "7", "abc", "-3", "99999999999999999999"}) {
    ScopedEnv t("TAVRINEL_THREADS", std::string(threads));
    InputList inputs;
    for (int i = 0; i < 25; ++i)
      inputs.push_back(test::inputAt("/nonexistent/tavrinel/f" + std::to_string(i) + ".srt"));
    RunTotals totals;
    convertAll(inputs, SubtitleFormat::Srt, DirectoryPlan{}, totals);
    EXPECT_EQ(totals.successCount.load(), 0) << threads;
    ASSERT_EQ(timesEachInputFailed(totals), onceEach(25)) << threads;
    // failedInputs is filled in finishing order; sorting by path, then message, puts f0.srt first,
    // as it is in inputs.
    std::sort(totals.failedInputs.begin(), totals.failedInputs.end());
    EXPECT_EQ(totals.failedInputs.front().input, inputs.front().path);
    EXPECT_EQ(totals.failedInputs.front().message, u"파일을 열 수 없습니다.");
  }
}

// Inputs added while the workers run are converted once each, with their own plan.
TEST(WorkerPool, InputsAddedWhileRunningAreConvertedOnce) {
  for (const char* threads : {"1", "2", "7"}) {
    ScopedEnv t("TAVRINEL_THREADS", std::string(threads));
    RunTotals totals;
    {
      WorkerPool pool(SubtitleFormat::Srt, totals);
      const auto plan = std::make_shared<const DirectoryPlan>();
      for (int batch = 0; batch < 5; ++batch) {
        InputList inputs;
        for (int i = 0; i < 5; ++i)
          inputs.push_back(test::inputAt("/nonexistent/tavrinel/f" + std::to_string(batch * 5 + i) + ".srt"));
        // Five batches share one plan, and each add may start workers while earlier batches are
        // still converting.
        pool.add(std::move(inputs), plan);
      }
      EXPECT_EQ(pool.added(), 25u);
      pool.finish();
    }
    EXPECT_EQ(timesEachInputFailed(totals), onceEach(25)) << threads;
  }
}

// A cancelled pool starts nothing more: every input is either converted once or dropped, and
// the two counts make up what was added.
TEST(WorkerPool, CancelDropsWhatNoWorkerStarted) {
  for (const char* threads : {"1", "3"}) {
    ScopedEnv t("TAVRINEL_THREADS", std::string(threads));
    RunTotals totals;
    size_t dropped = 0;
    {
      WorkerPool pool(SubtitleFormat::Srt, totals);
      InputList inputs;
      for (int i = 0; i < 200; ++i)
        inputs.push_back(test::inputAt("/nonexistent/tavrinel/f" + std::to_string(i) + ".srt"));
      pool.add(std::move(inputs), std::make_shared<const DirectoryPlan>());
      // Cancelling right after the add races the workers, so any split between dropped and
      // converted inputs is allowed.
      dropped = pool.cancel();
      pool.finish([] {});
      EXPECT_EQ(pool.progress().done + dropped, 200u) << threads;
      // A second cancel finds nothing left waiting and returns 0.
      EXPECT_EQ(pool.cancel(), 0u);
    }
    // Each converted input leaves one failure, so the size of failedInputs counts the inputs that
    // were converted.
    EXPECT_EQ(totals.failedInputs.size() + dropped, 200u) << threads;
    for (const auto& [input, times] : timesEachInputFailed(totals)) EXPECT_EQ(times, 1) << input;
  }
}

}  // namespace
}  // namespace tav
