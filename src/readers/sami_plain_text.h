// The plain text behind SAMI markup: line breaks, tags removed, entities decoded.
// Thread-safe; patterns and tables are built once.
#pragma once

#include <string>
#include <string_view>

namespace tav {

// Decodes &nbsp; &amp; &lt; &gt; &quot; &#39; (in that order, each pass over the previous
// result) and then decimal references "&#n;" (hexadecimal ones stay text). A reference above
// U+FFFF becomes its surrogate pair; one to NUL, to a surrogate, to a C0 control other than tab and line
// feed, above U+10FFFF, or too long for 32 bits becomes U+FFFD.
std::u16string decodeEntities(std::u16string_view text);

// Line break tags ("<br>", "<br clear=all>", ...) become line feeds, other tags and comments go
// (a "<" that opens no tag stays; markup_tokens.h), entities are decoded, then lines are
// trimmed, empty ones dropped and the rest joined with single LFs.
std::u16string markupToPlainText(std::u16string_view markup);

}  // namespace tav
