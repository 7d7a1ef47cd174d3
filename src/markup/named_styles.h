// Style analysis of a document's dialogue texts: inline style combinations that recur
// become named ASS styles, and dialogue texts refer to them with "{\r" + name + "}".
//
// A run is a maximal sequence of override blocks ("{...}") with nothing between them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "markup/style_state.h"

namespace tav {

// Per document: how many runs switch to each state; the name given to each named state.
using StyleCounts = std::map<StyleState, int32_t>;
using NamedStyles = std::map<StyleState, std::u16string>;

// True when visible text follows position `pos`: only "\N" breaks are skipped; a "{" or the
// end of the text means no.
bool hasVisibleTextAt(std::u16string_view text, size_t pos);

// Counts, for each run made only of recognised blocks, the state it switches to, when that
// state is new, not the default and followed by visible text. A run with an unrecognised
// block leaves the tracked state alone; an unclosed "{" ends the walk.
void countStyleStates(std::u16string_view text, StyleCounts& counts, int32_t baseFontSize);

// Names every state counted twice or more: styleNameFor, with "_2", "_3", ... on a clash
// (states with higher counts choose first; equal counts go in state order). "Default" is
// reserved.
NamedStyles chooseNamedStyles(const StyleCounts& counts);

// Whether a style line can show `state` exactly as its inline tags do: its colour is empty
// or exactly "&H" + six hexadecimal digits + "&". Any other colour ("&HFF&", alpha digits,
// "\clip(...)" read as a colour, a stray comma) would be written wrongly into the style line.
bool canBeNamedStyle(const StyleState& state);

// When the whole visible text has one style set by its leading blocks (setters only: \b1 \i1
// \u1 \s1, \c, \fs + unsigned number) and no block follows, that state (not the default) and
// the text after the blocks. Values are taken as written, with no test for white or the base
// size.
std::optional<std::pair<StyleState, std::u16string>> leadingUniformStyle(std::u16string_view text);

// Rewrites the runs of `text` to "{\r" + name + "}" where they switch to a named state and to
// "{\rDefault}" where they return to the default, keeping every visible run in the style of
// the input. Without any named style the text comes back unchanged.
std::u16string substituteNamedStyles(std::u16string_view text, const NamedStyles& named,
                                     int32_t baseFontSize);

}  // namespace tav
