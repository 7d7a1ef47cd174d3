// ASS reader: the Dialogue lines of the [Events] section become cues.
#pragma once

#include <string_view>

#include "readers/cue.h"

namespace tav {

// Cues of a decoded ASS document, sorted by start. Never fails; empty when nothing is found.
CueList readAss(std::u16string_view text);

}  // namespace tav
