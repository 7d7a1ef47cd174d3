// The inline style of a run of ASS dialogue text, as the single-tag override blocks of
// SAMI conversion set it, and the tags, names and numbers derived from one.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// One combination of inline styles. The default value stands for the script's Default style.
struct StyleState {
  std::u16string colour;         // as written after "\c", e.g. "&H0000FF&"; empty: white
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int32_t fontSizeOverride = 0;  // size set by "\fs"; 0: the base size

  bool isDefault() const { return *this == StyleState(); }
  // Equal when all fields are; ordered by colour (code units), the flags, then the size.
  friend bool operator==(const StyleState&, const StyleState&) = default;
  friend std::strong_ordering operator<=>(const StyleState&, const StyleState&) = default;
};

// Applies the content of one override block (between its braces) to `state`. Only a whole
// single tag counts: \b \i \u \s with 1 or 0, "\r", "\rDefault", "\c" + colour (the eight-digit
// white "&H00FFFFFF&" clears the colour) and "\fs" + number (the base size clears it).
// Returns false, leaving `state` alone, for anything else.
bool applyOverrideTag(std::u16string_view content, StyleState& state, int32_t baseFontSize);

// The override blocks that set `state` from the default, in the order bold, italic,
// underline, strike-out, colour, size. The default state gives "".
std::u16string overrideTagsFor(const StyleState& state);

// The base name of a named style for `state`, e.g. "Clr_FF0000_Bold" or "Italic_Fs14";
// "Custom" when no part applies. Never "Default".
std::u16string styleNameFor(const StyleState& state);

}  // namespace tav
