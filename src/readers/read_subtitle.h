// The reader of each subtitle format, picked by the format classified from the input's name.
#pragma once

#include <string>
#include <string_view>

#include "readers/cue.h"
#include "text/formats.h"

namespace tav {

// Picks the reader of `format` (SSA is read by the ASS reader); None, or a text without cues,
// gives an empty list.
CueList readSubtitle(SubtitleFormat format, std::u16string_view text);
// readSubtitle of a text it takes over and releases: the SubRip, ASS and WebVTT readers make a
// last cue that fills nearly all of the text in its storage instead of a copy of it.
CueList readSubtitleInPlace(SubtitleFormat format, std::u16string text);

}  // namespace tav
