// SAMI writer: a SAMI document that names its title and language, with a SYNC wherever the
// set of cues on screen changes.
#pragma once

#include <string>
#include <string_view>

#include "readers/cue.h"
#include "text/output_text.h"

namespace tav {

// The class of a language's paragraphs and what the style sheet says of it.
struct SamiClass {
  std::u16string className;  // "KRCC", "ENCC", "JPCC", else the code in capitals + "CC"
  std::u16string name;       // "Korean", "English", ...; the code itself when unknown
  std::u16string lang;       // "ko-KR", "en-US", ...; the code itself when unknown
};

// The class for a language ("ko", "en", "ja" ...); undetermined gives Korean's KRCC.
SamiClass samiClassFor(Language language);

// The document for `cues` (read only, sorted by start): a HEAD with `title` and a style sheet
// with the paragraph rule and the class of `language`, which every paragraph carries. Each
// cue is on screen from max(startMs, 0) through effectiveEndMs, both included, except that
// one whose effective end is the start of a later cue gives way to it at that start. At every
// instant the set on screen changes (a start, or an end + 1 ms) one SYNC holds every cue then
// on screen in list order, joined by "<br>", or "&nbsp;" when none is: a SAMI reader ends a
// cue one millisecond before the next SYNC, so the times read back exactly. O(n log n) plus
// the size of the output. Never fails.
std::u16string renderSmi(const CueList& cues, std::u16string_view title = {}, Language language = {});
// renderSmi appended to `out`.
void writeSmi(const CueList& cues, std::u16string_view title, Language language, OutputText& out);

// SubRip markup (lines joined by LF, tags and entities as written; read by markup_tokens) as
// SAMI paragraph content: <b> <i> <u> <s> (also for <strike>) and their closing tags in lower
// case without attributes; a font tag with only its color, size and face attributes, in that
// order, values quoted; "</font>"; LF and <br> as "<br>"; every other tag and every "{\...}"
// override block dropped; the text between tags through escapeHtml. A closing tag with no tag
// of its name open is dropped, and the tags still open at the end are closed there, innermost
// first: a cue's styles never reach another paragraph.
std::u16string srtMarkupToSami(std::u16string_view markup);

// escapeHtml of the text with every LF turned into "<br>".
std::u16string toSamiText(std::u16string_view text);
// & < > " as entities; everything else unchanged.
std::u16string escapeHtml(std::u16string_view text);

}  // namespace tav
