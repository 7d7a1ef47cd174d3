/*
 * Maps each SubtitleFormat to a row of function pointers by indexing a constant array in enum
 * order. formatActions and readCues both go through that index, and the static_assert ties the row
 * count to the last enumerator, Vtt. The Ssa row shares the ASS reader, cue test and clean-up but
 * has a null writer, so callers must check write before calling it.
 */
#include "app/format_table.h"

#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "readers/srt_reader.h"
#include "readers/vtt_reader.h"
#include "writers/ass_writer.h"
#include "writers/smi_writer.h"
#include "writers/srt_writer.h"
#include "writers/vtt_writer.h"

namespace tav {

namespace {

const SmiStyleSheet& sheetOf(const WriteSettings& settings) {
  // A function-local static lets every writer receive a reference to an empty sheet when the
  // settings carry none, instead of a null pointer.
  static const SmiStyleSheet kNone;
  return settings.styleSheet ? *settings.styleSheet : kNone;
}

// A named function so that the Ass and Ssa rows share one reader; the notes argument is ignored.
CueList readAssText(std::u16string& text, ReadNotes*) { return readAssInPlace(std::move(text)); }

// In the order of SubtitleFormat.
const FormatActions kActions[] = {
    // Smi: the reader keeps its text, which holds nothing large beside the cues' markup.
    {[](std::u16string& text, ReadNotes*) { return readSmi(text); }, hasSmiCue, cleanSmiDocument,
     [](const CueList& cues, const WriteSettings& s, OutputText& out) { writeSmi(cues, s.title, s.language, out); }},
    {[](std::u16string& text, ReadNotes* notes) { return readSrtInPlace(std::move(text), notes); }, hasSrtCue,
     cleanSrtDocument,
     [](const CueList& cues, const WriteSettings& s, OutputText& out) { writeSrt(cues, sheetOf(s), out); }},
    {readAssText, hasShownAssEvent, cleanAssDocument,
     [](const CueList& cues, const WriteSettings& s, OutputText& out) {
       writeAss(cues, s.playResX, s.playResY, s.fontSize, sheetOf(s), out);
     }},
    // Ssa: read by the ASS reader, never written (an SSA input to ASS is rebuilt).
    {readAssText, hasShownAssEvent, cleanAssDocument, nullptr},
    {[](std::u16string& text, ReadNotes* notes) { return readVttInPlace(std::move(text), notes); }, hasVttCue,
     cleanVttDocument,
     [](const CueList& cues, const WriteSettings& s, OutputText& out) { writeVtt(cues, sheetOf(s), out); }},
};
// A missing row fails to compile here, but the rows' order must still match the enum, since lookup
// is by position.
static_assert(std::size(kActions) == size_t(SubtitleFormat::Vtt) + 1, "one row of actions per format");

}  // namespace

const FormatActions& formatActions(SubtitleFormat format) { return kActions[size_t(format)]; }

CueList readCues(SubtitleFormat format, std::u16string text, ReadNotes* notes) {
  // `text` is a by-value copy, so the reader may take over its storage without touching the
  // caller's string.
  return formatActions(format).read(text, notes);
}

}  // namespace tav
