// Language resolution of a cue list: pending values become detected language codes.
#pragma once

#include "readers/cue.h"

namespace tav {

// Replaces every pending language value ("?...") by a detected code; cues with the same
// pending value are detected together. Other values are left alone.
void resolveLanguages(CueList& cues);

}  // namespace tav
