// The reader of each subtitle format, picked by the file's extension.
#pragma once

#include <string_view>

#include "readers/cue.h"
#include "text/formats.h"

namespace tav {

// Picks the reader by the extension (see subtitleFormatOf); any other extension, or a text
// without cues, gives an empty list.
CueList readSubtitle(std::u16string_view extension, std::u16string_view text);

}  // namespace tav
