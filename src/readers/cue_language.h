// Language resolution of a cue list: pending values become detected language codes.
#pragma once

#include <map>
#include <string>

#include "readers/cue.h"

namespace tav {

// Decides the language of every cue whose language is pending; the pending cues of one
// className (SAMI class, lower-cased; empty for every other cue) are one group and get one
// language. A group is written in the script most of its distinct texts are written in (one
// text, one vote, however many cues repeat it: a few English song lines leave a Korean film
// Korean, and karaoke layers and effect events count as the line they show); cues of kanji
// alone count as Japanese when clearly fewer than the kana ones. That script names the
// language, or the identifier names it from those texts. When the two leading scripts are
// close to even (the second has three quarters of the first's votes or more) the group is
// undetermined. `declared` maps a className to the language its style sheet declares: it
// names the language of Latin, Cyrillic and letterless text, and of Arabic or Han text when it
// agrees with the script (fa, ur, ps; ja). Undetermined when nothing is sure. Decided
// languages are left alone.
void resolveLanguages(CueList& cues, const std::map<std::u16string, Language>& declared = {});

}  // namespace tav
