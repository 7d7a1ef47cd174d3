// SAMI markup to ASS dialogue text with override tags, and the trailing-reset clean-up.
//
// Every override the conversion writes is a block of its own holding one tag: "{\b1}",
// "{\i0}", "{\c&H0000FF&}", "{\fs14}", ...; "\N" is the ASS line break. A closing tag returns
// to what encloses it: "</b>" writes "{\b0}" only when it closes the last open bold (likewise
// i, u, s), and "</font>" goes back to the colour and size of the enclosing font tag that set
// them, or to white ("{\c&H00FFFFFF&}") and the base size ("{\fs" + base + "}") when none did.
// All functions are thread-safe and never throw on any input; time is close to linear in the
// input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The dialogue text for one cue's SAMI markup, with base font size `baseFontSize`. Never fails.
// The markup is read as text and tags by markup_tokens: tags b, i, u, s/strike, font (color,
// size) and br are converted whatever their attributes, every other tag is dropped, and a "<"
// that opens no tag is text; a "{" of the text is written "\{" (appendAssBraces, override
// blocks kept); entities are decoded after the tags, raw line ends
// become "\N", and the lines are trimmed with empty ones dropped. With `classBold` (the cue's
// class is bold) the text begins with "{\b1}", a bold that the cue's own tags never close:
// it holds across an inner "</b>" and nothing is written for it at the end.
std::u16string samiMarkupToAss(std::u16string_view markup, int32_t baseFontSize, bool classBold = false);

// Appends `text` for ASS dialogue with every "{" that is text written "\{", libass's escape: a
// "{" with a "}" after it opens an override block that hides what it holds. With
// `keepOverrides`, a "{" directly followed by "\" stays: SubRip and SAMI cues carry override
// blocks such as "{\an8}" on purpose, and players read only those.
void appendAssBraces(std::u16string& out, std::u16string_view text, bool keepOverrides);

// A plain cue text as ASS dialogue text: each LF as "\N", braces as appendAssBraces writes
// them with override blocks kept (a cue's text may carry them, as a SubRip cue's markup does).
std::u16string assPlainText(std::u16string_view text);

// The text without trailing reset blocks ("{\b0}", "{\i0}", "{\u0}", "{\s0}",
// "{\c&H00FFFFFF&}" and "{\fs" + base + "}", compared exactly).
std::u16string stripTrailingResets(std::u16string_view text, int32_t baseFontSize);

}  // namespace tav
