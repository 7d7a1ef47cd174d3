// Styled text: a cue's visible text in runs of one inline style, the neutral form between the
// markup a reader keeps and the tags a writer shows (SubRip, WebVTT). Thread-safe; linear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav {

// The inline styles that SubRip players render.
struct SpanStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::u16string colour;  // "#RRGGBB", upper-case hexadecimal; empty: the default colour

  bool isPlain() const { return *this == SpanStyle(); }
  friend bool operator==(const SpanStyle&, const SpanStyle&) = default;
};

// A run of text in one style; lines are separated by LF.
struct StyledSpan {
  std::u16string text;
  SpanStyle style;
};

using StyledText = std::vector<StyledSpan>;

// The spans of an ASS dialogue text, starting in `lineStyle` (the event's named style).
// Override blocks may hold several tags: \b (0 off, 1 or a weight from 600 on), \i, \u, \s
// (0 or 1; no value returns to the line style), \c and \1c ("&H" hexadecimal "&", the low six
// digits blue, green, red; no value returns to the line style) and \r (the line style)
// change the style; \p starts (non-zero) or ends (0) drawing, whose text is no text;
// every other tag, and what a tag holds in parentheses, is ignored. "\N" and "\n" become LF,
// "\h" U+00A0, "\{" and "\}" the brace itself (libass's escapes); a "{" without a later "}"
// is text. With `whiteIsLineColour`, the exact
// eight-digit white "&H00FFFFFF&" returns to the line colour: the colour reset of converted
// SAMI markup. Adjacent runs of one style are merged; empty runs are left out.
StyledText spansOfAssText(std::u16string_view text, const SpanStyle& lineStyle, bool whiteIsLineColour);

// Appends ASS text with its escapes decoded: "\N" and "\n" as LF, "\h" as U+00A0 (no-break
// space), "\{" and "\}" as the brace. One left-to-right pass: a backslash pairs with the one
// code unit after it, so the escapes never compete ("\\N" is a backslash and a line break).
void appendAssEscapesDecoded(std::u16string& out, std::u16string_view text);

// Trims white space at both ends of every line, drops empty lines and joins the rest with one
// LF each (the line rule of cue texts), keeping each character's style; a line break takes
// the styles its two lines share. Equal neighbours are merged.
void normalizeSpanLines(StyledText& spans);

// True when some span has a style other than the plain one.
bool hasStyling(const StyledText& spans);

// "#RRGGBB" for an ASS colour value ("&H" hexadecimal digits "&", alpha allowed in front;
// the trailing "&" may be missing); "" when no hexadecimal digit follows "&H".
std::u16string colourOfAssValue(std::u16string_view value);

// How spansToSubRipTags writes the text between its tags.
enum class SubRipText {
  // & < > as entities: markup that this program reads again.
  Escaped,
  // As SubRip players show it: appendShownSubRipText.
  Shown,
};

// The spans as SubRip markup: <font color="#RRGGBB">, <b>, <i>, <u>, <s> opened in that order
// where a style begins, nested properly, and every tag closed by the end.
std::u16string spansToSubRipTags(const StyledText& spans, SubRipText form);

// Appends `text` for a SubRip file, so that players show it as it is: a "<" that they could
// take for the start of a tag (an optional "/", a letter, digit or "_", and a ">" later: ffmpeg
// drops "<tag>" and "<3 you>", our reader takes "<b>") gets a word joiner (U+2060, invisible)
// after it; everything else is copied. The entities "&lt;" are no way out: ffmpeg shows them
// as written.
void appendShownSubRipText(std::u16string& out, std::u16string_view text);

// True when appendShownSubRipText would change `text`.
bool needsShownSubRipText(std::u16string_view text);

}  // namespace tav
