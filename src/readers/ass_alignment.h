// Where ASS and SSA put an event on screen: the Alignment of its style and the \an or \a tag
// of its own override blocks, as the numeric keypad (see SubtitleCue::alignment).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tav {

// The keypad position (1-9) of a legacy SSA alignment (1-3 bottom, 5-7 top, 9-11 middle;
// left, centre, right), or 0 for any other value.
uint8_t keypadOfLegacyAlignment(int32_t legacy);

// Style name (trimmed, as written) to its Alignment as the keypad: "[V4+ Styles]" as written,
// "[V4 Styles]" through keypadOfLegacyAlignment. The last Format line of a section names the
// columns (default: the order of its format). A style whose Alignment is no position is left
// out. Never fails.
using AssAlignments = std::map<std::u16string, uint8_t, std::less<>>;
AssAlignments readAssAlignments(std::u16string_view document);

// The alignment of an event naming `style`: that style's, else the one of "Default", else 0.
uint8_t assStyleAlignment(const AssAlignments& alignments, std::u16string_view style);

// The alignment an event's Text gives itself: its first "\anN" or legacy "\aN" tag in an
// override block (a "{" with a later "}") decides, as renderers take only the first. 0 when
// there is none, or when that first tag names no position (the style's then holds).
uint8_t assOverrideAlignment(std::u16string_view text);

// The position an event shows at: its own tag, else its style's, else 0.
inline uint8_t assEventAlignment(std::u16string_view text, uint8_t styleAlignment) {
  const uint8_t own = assOverrideAlignment(text);
  return own != 0 ? own : styleAlignment;
}

}  // namespace tav
