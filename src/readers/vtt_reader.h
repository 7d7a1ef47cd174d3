// WebVTT reader: the cues of a ".vtt" file, as browsers and media servers read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/cue.h"
#include "readers/read_notes.h"

namespace tav {

// Cues of a decoded WebVTT document, sorted by start. The "WEBVTT" signature line (after an
// optional byte-order mark and blank lines) and its header lines are skipped; a document
// without one is read all the same. NOTE, STYLE and REGION blocks are skipped, a cue's
// identifier line is optional (any line directly above the timing line is one, "NOTE" too, as
// browsers read it) and its settings give its alignment (vttSettingsAlignment). A cue whose
// end is not after its start, or whose text is empty, is dropped. A cue with <i> <b> <u> or a
// colour class keeps that styling as SubRip-style `markup` (see vttMarkup); `text` is the
// plain text (see vttPlainText). With `notes`, every timing line is counted there, and each
// one not understood (unreadable, or its end not after its start) is listed with the count
// of the cues that went with it.
CueList readVtt(std::u16string_view text, ReadNotes* notes = nullptr);
// readVtt of a text it takes over and releases: a last cue of plain text that fills nearly all
// of the text is made in the text's storage instead of a copy of it.
CueList readVttInPlace(std::u16string text, ReadNotes* notes = nullptr);
// !readVtt(text).empty(), without building the cues.
bool hasVttCue(std::u16string_view text);

// One cue block of a WebVTT document, in code-unit offsets.
struct VttBlock {
  // The span a same-format cleaner cuts: from the end of the last non-blank line before the
  // block's identifier (or timing) line, or from the document's start (after a byte-order
  // mark) when there is none, to the end of its last text line.
  size_t start = 0;
  size_t end = 0;
  size_t textStart = 0;  // the raw cue text lines, [textStart, textEnd); empty when none
  size_t textEnd = 0;
  size_t timingStart = 0;  // the timing line as written, [timingStart, timingEnd), no line end
  size_t timingEnd = 0;
  size_t timingLine = 0;  // its 1-based line number
  int64_t startMs = -1;   // both -1 when the timing line cannot be read (parseVttTimingLine)
  int64_t endMs = -1;
  size_t settingsStart = 0;  // the cue settings after the end time, [settingsStart, timingEnd);
                             // empty when the timing line cannot be read
};

// True when a block's timing line was read and gives an end after its start.
inline bool hasValidTimes(const VttBlock& block) { return block.startMs >= 0 && block.startMs < block.endMs; }

// Calls `visit` for the cue blocks of a document in text order until it returns false, one
// at a time: nothing is held for the whole document. Line ends LF, CR LF or CR. A timing line
// is one holding "-->" or plainly meant as one (looksLikeTimingLine), readable or not; it
// opens a block, and is never cue text or part of a comment or style sheet. A cue's text runs
// to the first blank line or timing line. Linear time.
void forEachVttBlock(std::u16string_view document, const std::function<bool(const VttBlock&)>& visit);

// forEachVttBlock's blocks in a list.
std::vector<VttBlock> scanVttBlocks(std::u16string_view document);

// The keypad alignment (see SubtitleCue::alignment) of a cue's settings ("line:0 align:start"),
// read loosely: "line:" a percentage in the top, middle or bottom third, or a line number
// (counted from the top when 0 or more, from the bottom when negative); "align:" start or
// left, end or right; without a side from "align:", "position:" in the left or right third.
// 0 when the settings leave the cue at the bottom centre.
uint8_t vttSettingsAlignment(std::u16string_view settings);

// The cue text's styling in the SubRip tags the other formats understand: <i> <b> <u> as
// written (classes dropped), <c.white> <c.lime> <c.cyan> <c.red> <c.yellow> <c.magenta>
// <c.blue> <c.black> and our own older <c.Clr_RRGGBB> as <font color="#RRGGBB">, <c.strike>
// as <s>, other tags (voices, other classes, language, ruby, timestamps) dropped, text
// entities decoded with "<" and ">" written again as &lt; and &gt;, lines joined by LF. ""
// when no style tag remains.
std::u16string vttMarkup(std::u16string_view rawText);

// The plain text of a cue's raw text: tags removed, entities (&amp; &lt; &gt; &nbsp; &lrm;
// &rlm; &quot; &apos;, decimal and hexadecimal references) decoded, lines trimmed, empty
// lines dropped, joined by LF.
std::u16string vttPlainText(std::u16string_view rawText);
// vttPlainText without a copy where none is needed: `rawText` itself when it is its own plain
// text (one trimmed line without tags or references), else `storage`, filled with
// vttPlainText. The view lives as long as the one it came from.
std::u16string_view vttPlainTextView(std::u16string_view rawText, std::u16string& storage);

}  // namespace tav
