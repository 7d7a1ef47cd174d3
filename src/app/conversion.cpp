#include "app/conversion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cleanup/credit.h"
#include "cleanup/same_format.h"
#include "readers/cue_language.h"
#include "writers/ass_writer.h"
#include "writers/smi_writer.h"
#include "writers/srt_writer.h"

namespace tav {

std::u16string extensionFor(TargetFormat target) {
  switch (target) {
    case TargetFormat::Smi: return u".smi";
    case TargetFormat::Ass: return u".ass";
    default: return u".srt";
  }
}

int32_t fontSizeForHeight(int32_t height) {
  return std::max<int32_t>(10, int32_t(std::lround(double(height) * 75.0 / 1080.0)));
}

std::u16string renderDocument(TargetFormat target, const CueList& cues, int32_t playResX,
                              int32_t playResY, int32_t fontSize, const SmiStyleSheet& styleSheet) {
  switch (target) {
    case TargetFormat::Smi: return renderSmi(cues);
    case TargetFormat::Ass: return renderAss(cues, playResX, playResY, fontSize, styleSheet);
    default: return renderSrt(cues);
  }
}

namespace {

Conversion failed(const char16_t* message) { return {{}, message}; }

// The input is already in the target format by content: ".sami" is SAMI like ".smi", while
// an SSA file is rebuilt as ASS, not copied.
bool sameFormat(std::u16string_view extension, TargetFormat target) {
  switch (subtitleFormatOf(extension)) {
    case SubtitleFormat::Sami: return target == TargetFormat::Smi;
    case SubtitleFormat::SubRip: return target == TargetFormat::Srt;
    case SubtitleFormat::Ass: return target == TargetFormat::Ass;
    default: return false;
  }
}

Conversion cleanSameFormat(std::u16string text, std::u16string_view extension, const char16_t*& stage) {
  if (readSubtitle(extension, text).empty()) return failed(messages::kNoCues);
  stage = messages::kOnlyCredits;
  std::u16string cleaned;
  const SubtitleFormat format = subtitleFormatOf(extension);
  if (format == SubtitleFormat::Sami) cleaned = cleanSmiCredits(text);
  else if (format == SubtitleFormat::Ass) cleaned = cleanAssCredits(text);
  else cleaned = cleanSrtCredits(text);
  // Reading is a pure function of the text: a cleaning that removed nothing leaves the cues
  // found above, and only a changed text needs reading again.
  const bool changed = cleaned != text;
  std::u16string().swap(text);
  if (changed && readSubtitle(extension, cleaned).empty()) return failed(messages::kOnlyCredits);
  Conversion out;
  out.documents.push_back({"", std::move(cleaned)});
  return out;
}

Conversion convertCues(std::u16string text, std::u16string_view extension, TargetFormat target,
                       const FrameSize& frame, const char16_t*& stage) {
  CueList cues = readSubtitle(extension, text);
  if (cues.empty()) return failed(messages::kNoCues);
  SmiStyleSheet styleSheet;
  std::map<std::string, std::string> declaredLanguages;
  if (subtitleFormatOf(extension) == SubtitleFormat::Sami) {
    if (target == TargetFormat::Ass) styleSheet = parseSmiStyleSheet(text);
    declaredLanguages = parseSmiClassLanguages(text);
  }
  std::u16string().swap(text);
  stage = messages::kOnlyCredits;
  removeCreditCues(cues);
  if (cues.empty()) return failed(messages::kOnlyCredits);
  resolveLanguages(cues, declaredLanguages);

  std::map<std::string, CueList> groups;  // byte order of the codes: en, ja, ko, und
  for (SubtitleCue& cue : cues) groups[cue.language.empty() ? "und" : cue.language].push_back(std::move(cue));
  CueList().swap(cues);

  stage = messages::kSaveFailed;
  Conversion out;
  for (auto& [language, group] : groups) {
    sortCuesByStart(group);
    out.documents.push_back({language, renderDocument(target, group, frame.width, frame.height,
                                                      fontSizeForHeight(frame.height), styleSheet)});
    CueList().swap(group);
  }
  return out;
}

}  // namespace

Conversion convertText(std::u16string text, std::u16string_view extension, TargetFormat target,
                       const FrameSize& frame) {
  // Nothing may escape: an unexpected error fails the input with the message of the step it
  // happened in (reading cues, cutting credits, rendering), and the run goes on.
  const char16_t* stage = messages::kNoCues;
  try {
    if (sameFormat(extension, target)) return cleanSameFormat(std::move(text), extension, stage);
    return convertCues(std::move(text), extension, target, frame, stage);
  } catch (...) {
    return failed(stage);
  }
}

}  // namespace tav
