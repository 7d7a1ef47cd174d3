// Micro-benchmarks of the hot paths on one film-size file of each format.
//   tavrinel_bench --corpus=FOLDER   (a folder made by gen_corpus.py; default bench-corpus)
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cleanup/same_format.h"
#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "readers/srt_reader.h"
#include "encoding/decode.h"
#include "writers/ass_writer.h"
#include "writers/smi_writer.h"
#include "writers/srt_writer.h"

namespace {

// main may replace this from --corpus=FOLDER before any benchmark runs. fileOf reads its
// subfolders smi, srt and ass.
std::filesystem::path gCorpus = "bench-corpus";

// Returns the bytes of the first entry directory_iterator yields. The iteration order is
// unspecified, so a folder with several files gives whichever comes first, and an empty folder
// gives an empty string.
std::string fileOf(const char* kind) {
  for (const auto& entry : std::filesystem::directory_iterator(gCorpus / kind)) {
    std::ifstream in(entry.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  return {};
}

// Function-local statics read each file once, on first use, after main has set gCorpus, so file
// reading is never inside a timed loop. Any kind other than "smi" or "srt" gets the ass bytes.
const std::string& bytesOf(const char* kind) {
  static std::string smi = fileOf("smi"), srt = fileOf("srt"), ass = fileOf("ass");
  return std::strcmp(kind, "smi") == 0 ? smi : std::strcmp(kind, "srt") == 0 ? srt : ass;
}

// Decoded once in the same way, so the reading and cleaning benchmarks time only their own work.
const std::u16string& textOf(const char* kind) {
  static std::u16string smi = tav::decodeText(bytesOf("smi")), srt = tav::decodeText(bytesOf("srt")),
                        ass = tav::decodeText(bytesOf("ass"));
  return std::strcmp(kind, "smi") == 0 ? smi : std::strcmp(kind, "srt") == 0 ? srt : ass;
}

void BM_DecodeText(benchmark::State& state, const char* kind) {
  const std::string& bytes = bytesOf(kind);
  for (auto _ : state) benchmark::DoNotOptimize(tav::decodeText(bytes));
  // Throughput counts the undecoded input bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_Read(benchmark::State& state, tav::CueList (*Reader)(std::u16string_view), const char* kind) {
  const std::u16string& text = textOf(kind);
  for (auto _ : state) benchmark::DoNotOptimize(Reader(text));
  // Each UTF-16 code unit counts as two bytes, so 100000 units report 200000 bytes processed.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
}

void BM_Clean(benchmark::State& state, std::u16string (*Cleaner)(std::u16string_view), const char* kind) {
  const std::u16string& text = textOf(kind);
  for (auto _ : state) benchmark::DoNotOptimize(Cleaner(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
}

// All three render benchmarks render the same cues, read once from the smi file. This keeps their
// times comparable across output formats.
const tav::CueList& smiCues() {
  static tav::CueList cues = tav::readSmi(textOf("smi"));
  return cues;
}

void BM_RenderSrt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tav::renderSrt(smiCues()));
}
void BM_RenderSmi(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tav::renderSmi(smiCues()));
}
void BM_RenderAss(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tav::renderAss(smiCues(), 1920, 1080, 75, {}));
}

BENCHMARK_CAPTURE(BM_DecodeText, smi, "smi");
BENCHMARK_CAPTURE(BM_DecodeText, srt, "srt");
BENCHMARK_CAPTURE(BM_DecodeText, ass, "ass");
BENCHMARK_CAPTURE(BM_Read, smi, &tav::readSmi, "smi");
// The unary plus turns the captureless lambda into the plain function pointer that BM_Read takes.
BENCHMARK_CAPTURE(
    BM_Read, srt, +[](std::u16string_view text) { return tav::readSrt(text); }, "srt");
BENCHMARK_CAPTURE(BM_Read, ass, &tav::readAss, "ass");
BENCHMARK_CAPTURE(BM_Clean, smi, &tav::cleanSmiCredits, "smi");
BENCHMARK_CAPTURE(BM_Clean, srt, &tav::cleanSrtCredits, "srt");
BENCHMARK_CAPTURE(BM_Clean, ass, &tav::cleanAssCredits, "ass");
BENCHMARK(BM_RenderSrt);
BENCHMARK(BM_RenderSmi);
BENCHMARK(BM_RenderAss);

}  // namespace

// Takes the first --corpus= argument and removes it from argv before handing argv to
// benchmark::Initialize. For example, {prog, --corpus=x, --benchmark_filter=Read} becomes {prog,
// --benchmark_filter=Read} with argc 2.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // 9 is the length of "--corpus=", so argv[i] + 9 is the folder that follows it.
    if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
      gCorpus = argv[i] + 9;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
