// Output names and output files: language segments, free names that never replace a file,
// and UTF-8 files with a byte-order mark.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tav {

// The base name without trailing ".ko", ".en" and ".jp" segments (any letter case).
std::u16string stripLanguageSuffixes(std::u16string_view baseName);

// `path` when nothing exists under that name, else the first free "stem (n)ext" for n up to
// 99,999; an empty path when every one of them is taken.
std::filesystem::path uniqueOutputPath(const std::filesystem::path& path);

enum class WriteResult { Written, NameTaken, Failed };

// Creates `path` as a new file (never replacing anything) holding EF BB BF and the UTF-8 form
// of `document`, written in chunks of at most 1 MiB. An empty document is Failed and creates
// no file. A partly written file stays as it is.
WriteResult writeTextFile(const std::filesystem::path& path, std::u16string_view document);

// Writes `document` under `wanted` or, when that name is taken (also by a file created
// between the choice and the creation), under the next free numbered name. `writtenAs`, when
// given, receives the name used.
bool writeToFreeName(const std::filesystem::path& wanted, std::u16string_view document,
                     std::filesystem::path* writtenAs = nullptr);

}  // namespace tav
