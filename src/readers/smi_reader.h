// SAMI reader: SYNC time points and classed paragraphs become cues that keep both their
// plain text and their source markup.
#pragma once

#include <string_view>

#include "readers/cue.h"

namespace tav {

// Cues of a decoded SAMI document, sorted by start. Never fails; empty when nothing is found.
CueList readSmi(std::u16string_view text);

}  // namespace tav
