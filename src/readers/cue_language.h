// Language resolution of a cue list: pending values become detected language codes.
#pragma once

#include <map>
#include <string>

#include "readers/cue.h"

namespace tav {

// Replaces every pending language value ("?...") by a language code; cues with the same
// pending value are one group and get one code. A group is written in the script most of its
// cues are written in (one cue, one vote: a few English song lines leave a Korean film
// Korean); that script names the language, or the identifier names it from the text of
// those cues. `declared` maps a pending value without its "?" (a SAMI class, lower-cased) to
// the language its style sheet declares: it names the language of Latin, Cyrillic and
// letterless text, and of Arabic or Han text when it agrees with the script (fa, ur, ps;
// ja). "und" when nothing is sure. Other values are left alone.
void resolveLanguages(CueList& cues, const std::map<std::string, std::string>& declared = {});

}  // namespace tav
