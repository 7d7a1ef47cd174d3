// The inline styles that an ASS or SSA script's named styles give their events, and an event's
// text as the SubRip-style markup that cues carry.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "text/styled_text.h"

namespace tav {

// Style name (trimmed, as written) to what the style shows: bold, italic, underline,
// strike-out (any value but 0 is on, "-1" being the usual one) and the primary colour
// ("&HAABBGGRR" or SSA's decimal BGR number; white is the default colour).
using AssStyles = std::map<std::u16string, SpanStyle, std::less<>>;

// The styles of the "[V4+ Styles]" or "[V4 Styles]" sections; their last Format line names
// the columns (default: the ASS order). Never fails; empty when there is none.
AssStyles readAssStyles(std::u16string_view document);

// The style of an event naming `name`: that style, else the one named "Default", else plain.
SpanStyle assLineStyle(const AssStyles& styles, std::u16string_view name);

// An event's Text field as markup: the spans of its override tags over `lineStyle`, lines
// trimmed with empty ones dropped, written as SubRip tags with & < > escaped; "" when no
// part of it is styled, so that only styled events carry markup. Over a line style without a
// colour, an override to white is no colour either (white is the default colour).
std::u16string assEventMarkup(std::u16string_view text, const SpanStyle& lineStyle);

}  // namespace tav
