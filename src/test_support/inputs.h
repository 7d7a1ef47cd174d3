// Inputs as the command line makes them, for the tests of what comes after it.
#pragma once

#include <filesystem>
#include <initializer_list>

#include "text/formats.h"

namespace tav::test {

// `path` classified by its extension; a name without a subtitle extension is kept, as SubRip.
inline SubtitleInput inputAt(const std::filesystem::path& path) {
  return {path, formatOfExtension(extensionOf(path)).value_or(SubtitleFormat::Srt)};
}

inline InputList inputsAt(std::initializer_list<std::filesystem::path> paths) {
  InputList inputs;
  for (const std::filesystem::path& path : paths) inputs.push_back(inputAt(path));
  return inputs;
}

}  // namespace tav::test
