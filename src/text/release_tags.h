// The words of a release-style file name that mark it as one: its normalised form, its year
// and the release tags. Credit detection asks them of a line, video matching of a file name.
// Each function looks only at the text. Safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The stem lower-cased (A-Z) with every run of characters other than 0-9 and a-z replaced
// by one space: '[Group] Movie.Title (2019) 1080p' -> ' group movie title 2019 1080p'.
std::u16string normalizeReleaseName(std::u16string_view stem);

// The leftmost 19xx or 20xx of the normalised name (no word boundaries), or -1.
int32_t releaseYear(std::u16string_view stem);
// The same of a name normalizeReleaseName already made, without a copy of it.
int32_t releaseYearOfName(std::u16string_view normalizedName);

// True for the release tags that are never title words ("1080p", "x264", "web", ...).
bool isReleaseTagWord(std::u16string_view word);

}  // namespace tav
