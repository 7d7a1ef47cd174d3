/*
 * Picks a reader for each SubtitleFormat. readSubtitle reads a borrowed view, and
 * readSubtitleInPlace hands its owned text to the SubRip, ASS or WebVTT reader, passing SAMI and
 * every other format on to readSubtitle.
 */
#include "readers/read_subtitle.h"

#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "readers/srt_reader.h"
#include "readers/vtt_reader.h"

namespace tav {

CueList readSubtitle(SubtitleFormat format, std::u16string_view text) {
  switch (format) {
    case SubtitleFormat::Sami: return readSmi(text);
    case SubtitleFormat::SubRip: return readSrt(text);
    case SubtitleFormat::Ass:
    case SubtitleFormat::Ssa: return readAss(text);
    case SubtitleFormat::WebVtt: return readVtt(text);
    default: return {};
  }
}

CueList readSubtitleInPlace(SubtitleFormat format, std::u16string text) {
  switch (format) {
    case SubtitleFormat::SubRip: return readSrtInPlace(std::move(text));
    case SubtitleFormat::Ass:
    case SubtitleFormat::Ssa: return readAssInPlace(std::move(text));
    case SubtitleFormat::WebVtt: return readVttInPlace(std::move(text));
    // SAMI has no in-place reader, so it reads a view of the owned text, which is released on
    // return.
    default: return readSubtitle(format, text);
  }
}

}  // namespace tav
