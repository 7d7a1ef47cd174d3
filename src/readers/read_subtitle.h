// The reader of each subtitle format, picked by the format classified from the input's name.
#pragma once

#include <string_view>

#include "readers/cue.h"
#include "text/formats.h"

namespace tav {

// Picks the reader of `format` (SSA is read by the ASS reader); None, or a text without cues,
// gives an empty list.
CueList readSubtitle(SubtitleFormat format, std::u16string_view text);

}  // namespace tav
