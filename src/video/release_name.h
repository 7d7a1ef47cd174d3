// What a release-style file name says: its episode number, numbers and title words (its
// normalised form, year and tags are in text/release_tags.h). Every function takes a file name
// stem (the name without its last extension) and looks only at the text, never at the file.
// Safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/release_tags.h"

namespace tav {

// The episode of 's01e02' / 's1 e 2', 'ep05' / 'ep 5' or 'e05' (whole words of the normalised
// name, tried in that order), 0 to 999, or -1.
int32_t releaseEpisode(std::u16string_view stem);

// Every digit run of the normalised name in order; runs too large for int32 are left out.
std::vector<int32_t> releaseNumbers(std::u16string_view stem);

// The words of the normalised name in order, without one-character words and release tags.
std::vector<std::u16string> releaseTokens(std::u16string_view stem);

}  // namespace tav
