// The per-file pipeline around the conversion: read and decode the input, find the matching
// video (and its frame for ASS output), convert, and write each document under a free name.
// Safe to call from several threads at once for different inputs; shares the read-only plan,
// the run's RunShared and the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/conversion.h"
#include "app/free_names.h"
#include "platform/platform.h"
#include "platform/result.h"
#include "video/video_match.h"
#include "video/video_sizes.h"

namespace tav {

// One input converted: the files written, in order, and the account of what did not reach them.
struct ConvertedFile {
  std::vector<std::filesystem::path> written;
  Account account;
  // With OutputNaming::OnlyNew, the outputs left alone because a file already had their name.
  std::vector<std::filesystem::path> alreadyThere;
};

// How an output whose name is taken is saved. FreeName: under the next free "stem (n)ext", so
// that nothing is ever replaced (files the user selected). OnlyNew: not at all, the file of
// that name being the output of an earlier run (a folder converted again).
enum class OutputNaming { FreeName, OnlyNew };

// The largest input read: no real subtitle comes near it, and a larger file fails at once
// with a message that says it is too large (and the limit) instead of filling the memory.
inline constexpr uint64_t kMaxInputBytes = uint64_t(512) << 20;

// The whole content of an opened input: Size when its size cannot be told, TooLarge when it
// holds more than `limit` bytes (also when it grows past the limit while it is read), Read.
Result<std::string> readInput(platform::InputFile& file, uint64_t limit = kMaxInputBytes);

// Inputs above this size are converted one at a time: each holds several times its size in
// memory while it is converted.
inline constexpr uint64_t kLargeInputBytes = uint64_t(64) << 20;

// What the conversions of one run share: the free names of the folders it saves into, the
// frame sizes of the videos it probed, and the turn of the large inputs.
struct RunShared {
  FreeNames names;
  VideoSizes videoSizes;
  std::mutex largeInput;  // held while an input above kLargeInputBytes is converted
};

// Converts one input: all of its outputs are written, or none (those already written are
// removed again when a later one cannot be saved). Never throws: this is the barrier where
// an unexpected error (memory, above all) becomes the Error of the step it happened in, with
// the system's code for running out of memory. With `dual`, an input with two languages also
// gives the document holding both (see convertText).
// A failed input's Error is that of the step that failed; none of its files then remains.
Result<ConvertedFile> convertFile(const SubtitleInput& input, SubtitleFormat target, const DirectoryPlan& plan,
                                  RunShared& shared, bool dual = false, OutputNaming naming = OutputNaming::FreeName);
// The same, for an input converted on its own.
Result<ConvertedFile> convertFile(const SubtitleInput& input, SubtitleFormat target, const DirectoryPlan& plan);

// The output path: the folder of the input, the base name, the language segment (unless
// empty) and the target extension.
std::filesystem::path outputPathFor(const std::filesystem::path& input, const std::u16string& baseName,
                                    std::u16string_view segment, const std::u16string& extension);

// The stem of the matched video, or of the input, without language segments.
std::u16string outputBaseName(const std::filesystem::path& input, const std::filesystem::path& video);

}  // namespace tav
