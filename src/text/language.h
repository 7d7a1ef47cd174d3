// Language detection of cue groups by counting Hangul, Latin and kana code units.
#pragma once

#include <string>
#include <string_view>

#include "readers/cue.h"

namespace tav {

// "ko", "en", "jp" or "und" for a sample text. Ties go to ko, then en, then jp.
std::string detectLanguage(std::u16string_view sample);

// Replaces every pending language value ("?...") by a detected code; cues with the same
// pending value are detected together. Other values are left alone.
void resolveLanguages(CueList& cues);

}  // namespace tav
