// What a release-style file name says: its normalised form, year, episode number, numbers
// and title words. Every function takes a file name stem (the name without its last
// extension) and looks only at the text, never at the file. Safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// The stem lower-cased (A-Z) with every run of characters other than 0-9 and a-z replaced
// by one space: '[Group] Movie.Title (2019) 1080p' -> ' group movie title 2019 1080p'.
std::u16string normalizeReleaseName(std::u16string_view stem);

// The leftmost 19xx or 20xx of the normalised name (no word boundaries), or -1.
int32_t releaseYear(std::u16string_view stem);

// The episode of 's01e02' / 's1 e 2', 'ep05' / 'ep 5' or 'e05' (whole words of the normalised
// name, tried in that order), 0 to 999, or -1.
int32_t releaseEpisode(std::u16string_view stem);

// Every digit run of the normalised name in order; runs too large for int32 are left out.
std::vector<int32_t> releaseNumbers(std::u16string_view stem);

// The words of the normalised name in order, without one-character words and release tags.
std::vector<std::u16string> releaseTokens(std::u16string_view stem);

// True for the release tags that are never title words ("1080p", "x264", "web", ...).
bool isReleaseTagWord(std::u16string_view word);

}  // namespace tav
