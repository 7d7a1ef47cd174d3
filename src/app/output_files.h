// Output names and output files: language segments, free names that never replace a file,
// and UTF-8 files with a byte-order mark.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tav {

// The base name without trailing language segments: ".ko", ".en" and the old ".jp" in any
// letter case, and every other code the program writes (".ja", ".zh", ".ru"...) in lower case.
std::u16string stripLanguageSuffixes(std::u16string_view baseName);

// The language segments that stripLanguageSuffixes drops, as written and without the dot
// before the first: "en" for "movie.en", "ko.en" for "movie.ko.en", empty when none.
std::u16string languageSuffixes(std::u16string_view baseName);

// The file name "stem" + `suffix` + "ext" of `path`, the stem cut at a character boundary
// until the name fits platform::kMaxFileNameLength. The language segments at the end of the
// stem (".ko") are kept whole and the part before them is cut; empty when even an empty part
// would not fit.
std::filesystem::path fittingName(const std::filesystem::path& path, std::u16string_view suffix = {});

// `path` (fitted) when nothing exists under that name, else the first free "stem (n)ext" for
// n up to 99,999, each fitted; an empty path when every one of them is taken or none fits.
std::filesystem::path uniqueOutputPath(const std::filesystem::path& path);

// A fresh name for a temporary file of this process: ".tavrinel-PID-RANDOM.tmp", hidden on
// Linux and no subtitle extension, so that neither players nor this program pick it up.
std::u16string temporaryFileName();
// The process id in a name that temporaryFileName made, or nothing for any other name.
std::optional<uint64_t> temporaryFileOwner(std::u16string_view name);

// Writes EF BB BF (unless `byteOrderMark` is false) and `document` (UTF-8) to a new
// temporary file in `folder`, every write and the close checked: its path, or the Error of the
// step that failed (Create, Write; nothing then remains, also when an exception ends it).
Result<std::filesystem::path> writeTemporaryFile(const std::filesystem::path& folder, std::string_view document,
                                                 unsigned permissions, bool byteOrderMark = true);

// Creates a new file holding EF BB BF and `document` (UTF-8): written in chunks of at most
// 1 MiB to a temporary file in the folder of `wanted`, every write and the close
// checked, then moved, never replacing an entry, to `wanted` (fitted) or, when that name is
// taken (also by a file created between the choice and the move), to the next free numbered
// name. Whatever fails, no file is left behind, neither temporary nor under a name; an empty
// document fails (Write, code 0). `permissions` as for platform::OutputFile::createNew.
// Without `byteOrderMark` the file holds the UTF-8 alone (as WebVTT files are written). The
// name used, or the Error of the failed step (NoFreeName when every numbered name is taken).
Result<std::filesystem::path> writeToFreeName(const std::filesystem::path& wanted, std::string_view document,
                                              unsigned permissions = 0666, bool byteOrderMark = true);

}  // namespace tav
