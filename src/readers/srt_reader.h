// SubRip reader: blocks of a timing line and text lines become cues, read as players read
// them. The block grammar here is shared with same-format cleaning.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/cue.h"
#include "readers/read_notes.h"

namespace tav {

// Cues of a decoded SubRip document, sorted by start. Never fails. A cue whose text holds
// HTML-like tags (<i> <b> <u> <s> <font ...>, closing tags, any letter case) or ASS override
// blocks ("{\an8}") keeps its text lines as written, joined by LF, as `markup`, and their
// plain text as `text` (see srtPlainText); any other text is only line-normalised. Times are
// read as scanSrtBlocks reads them. With `notes`, every timing line is counted there, and each
// one not understood (unreadable, or its end not after its start) is listed with the count of
// the cues that went with it. A cue's alignment is what its text gives itself (srtAlignment).
CueList readSrt(std::u16string_view text, ReadNotes* notes = nullptr);
// readSrt of a text it takes over and releases: a last cue that fills nearly all of the text
// is made in the text's storage instead of a copy of it.
CueList readSrtInPlace(std::u16string text, ReadNotes* notes = nullptr);

// !readSrt(text).empty(), without building the cues.
bool hasSrtCue(std::u16string_view text);

// One block of a SubRip document, in code-unit offsets.
struct SrtBlock {
  // The span a same-format cleaner cuts: from the line break that ends the last non-blank
  // line before the block's number (or timing) line, or from 0 when there is none, to just
  // after the block's last text character; a last block that no blank line ends runs to the
  // end of the document.
  size_t start = 0;
  size_t end = 0;
  size_t textStart = 0;  // the raw text lines, [textStart, textEnd); empty when there is none
  size_t textEnd = 0;
  size_t timingStart = 0;  // the timing line as written, [timingStart, timingEnd), no line end
  size_t timingEnd = 0;
  size_t timingLine = 0;  // its 1-based line number
  int64_t startMs = -1;   // both -1 when the timing line cannot be read
  int64_t endMs = -1;
};

// True when a block's timing line was read and gives an end after its start: the block makes
// a cue when its text shows anything.
inline bool hasValidTimes(const SrtBlock& block) { return block.startMs >= 0 && block.startMs < block.endMs; }

// The blocks of a document in text order. Lines end at CR LF, LF or a lone CR. A timing line
// (parseSrtTimingLine), or a line plainly meant as one that cannot be read
// (looksLikeTimingLine), always opens a block, whether or not a number line (digits alone,
// blank lines allowed before the timing line) and a blank line come before it. The text runs
// from the first non-blank line after the timing line to the next block's number or timing
// line, or to the end; a blank line ends it only when no text line follows before that. Lines
// outside every text are ignored. A fraction of one or two digits is a count of milliseconds
// when the document also writes three-digit fractions or mixes widths, else a decimal
// fraction (FractionWidths). Linear time.
std::vector<SrtBlock> scanSrtBlocks(std::u16string_view document);

// Calls `visit` with each block that scanSrtBlocks returns, in the same order, until it
// returns false; holds none of them and only a few lines at a time.
void forEachSrtBlock(std::u16string_view document, const std::function<bool(const SrtBlock&)>& visit);

// True when a text holds an HTML-like tag or an ASS override block "{\...}". A block's raw
// text and its lines joined by LF give the same answer: line ends and blank lines are white
// space to the tag test, and neither a tag's name nor "{\" runs over a line end.
bool srtHasMarkup(std::u16string_view text);

// The position a cue's text gives itself, as players read it: the first "\anN" (or legacy
// "\aN") tag of the override blocks before its first visible character, white space and
// style tags (<i>, <font ...>) being no such character; 0 when there is none.
uint8_t srtAlignment(std::u16string_view rawText);

// The plain text of a block's raw text: without markup, `normalizeLines` of it; with markup,
// override blocks "{\...}" removed and then the plain text of SAMI markup (tags removed,
// entities decoded, lines trimmed, empty lines dropped).
std::u16string srtPlainText(std::u16string_view rawText);
// srtPlainText without a copy where none is needed: `rawText` itself when it is its own plain
// text (one line, no markup, nothing to trim; a block's text may be the whole document), else
// `storage`, filled with srtPlainText. The view lives as long as the one it came from.
std::u16string_view srtPlainTextView(std::u16string_view rawText, std::u16string& storage);

}  // namespace tav
