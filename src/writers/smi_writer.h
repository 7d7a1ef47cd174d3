// SAMI writer: a minimal SAMI body with one KRCC paragraph per cue.
#pragma once

#include <string>
#include <string_view>

#include "readers/cue.h"

namespace tav {

std::u16string renderSmi(const CueList& cues);
// escapeHtml of the text with every LF turned into "<br>".
std::u16string toSamiText(std::u16string_view text);
// & < > " as entities; everything else unchanged.
std::u16string escapeHtml(std::u16string_view text);

}  // namespace tav
