#include "app/conversion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "cleanup/credit.h"
#include "cleanup/same_format.h"
#include "readers/ass_reader.h"
#include "readers/cue_language.h"
#include "readers/read_subtitle.h"
#include "writers/ass_writer.h"
#include "writers/dual_writer.h"
#include "writers/smi_writer.h"
#include "writers/srt_writer.h"
#include "writers/vtt_writer.h"

namespace tav {

int32_t fontSizeForHeight(int32_t height) {
  return std::max<int32_t>(10, int32_t(std::lround(double(height) * 75.0 / 1080.0)));
}

std::u16string renderDocument(TargetFormat target, const CueList& cues, int32_t playResX, int32_t playResY,
                              int32_t fontSize, const SmiStyleSheet& styleSheet, std::u16string_view title,
                              Language language) {
  switch (target) {
    case TargetFormat::Smi: return renderSmi(cues, title, language);
    case TargetFormat::Ass: return renderAss(cues, playResX, playResY, fontSize, styleSheet);
    case TargetFormat::Vtt: return renderVtt(cues, styleSheet);
    default: return renderSrt(cues, styleSheet);
  }
}

std::u16string renderDualDocument(TargetFormat target, const CueList& first, const CueList& second,
                                  const FrameSize& frame, const SmiStyleSheet& styleSheet) {
  if (target == TargetFormat::Ass)
    return renderDualAss(first, second, frame.width, frame.height, fontSizeForHeight(frame.height), styleSheet);
  const CueList stacked = stackLanguages(first, second);
  switch (target) {
    case TargetFormat::Smi: return renderSmi(stacked);
    case TargetFormat::Vtt: return renderVtt(stacked);
    default: return renderSrt(stacked);
  }
}

bool chooseDualLanguages(const std::vector<Language>& languages, size_t& first, size_t& second) {
  const size_t none = languages.size();
  first = second = none;
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == Language::fromCode("ko")) first = i;
  for (size_t i = 0; i < languages.size() && first == none; ++i)
    if (languages[i].determined()) first = i;
  for (size_t i = 0; i < languages.size() && second == none; ++i)
    if (i != first && languages[i].determined() && languages[i] != languages[first]) second = i;
  return first != none && second != none;
}

std::u16string dualSegment(Language firstLanguage) {
  if (!firstLanguage.determined()) return u"dual";
  std::u16string segment = firstLanguage.segment();
  segment += u".dual";
  return segment;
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
    case SubtitleFormat::WebVtt: return target == TargetFormat::Vtt;
    default: return false;
  }
}

// True when a copy of the file in its own format shows something: for ASS a drawing counts,
// for the other formats the reader's cues.
bool showsAnything(std::u16string_view text, std::u16string_view extension) {
  if (subtitleFormatOf(extension) == SubtitleFormat::Ass) return hasShownAssEvent(text);
  return !readSubtitle(extension, text).empty();
}

Conversion cleanSameFormat(std::u16string text, std::u16string_view extension, const char16_t*& stage) {
  if (!showsAnything(text, extension)) return failed(messages::kNoCues);
  stage = messages::kOnlyCredits;
  std::u16string cleaned;
  const SubtitleFormat format = subtitleFormatOf(extension);
  if (format == SubtitleFormat::Sami) cleaned = cleanSmiCredits(text);
  else if (format == SubtitleFormat::Ass) cleaned = cleanAssCredits(text);
  else if (format == SubtitleFormat::WebVtt) cleaned = cleanVttCredits(text);
  else cleaned = cleanSrtCredits(text);
  // Reading is a pure function of the text: a cleaning that removed nothing leaves the cues
  // found above, and only a changed text needs reading again.
  const bool changed = cleaned != text;
  std::u16string().swap(text);
  if (changed && !showsAnything(cleaned, extension)) return failed(messages::kOnlyCredits);
  Conversion out;
  out.documents.push_back({u"", std::move(cleaned)});
  return out;
}

// The groups of the text's cues; `stage` follows the steps for the error message.
LanguageGroups groupCues(std::u16string text, std::u16string_view extension, TargetFormat target,
                         const char16_t*& stage) {
  LanguageGroups out;
  CueList cues = readSubtitle(extension, text);
  if (cues.empty()) {
    out.failure = messages::kNoCues;
    return out;
  }
  std::map<std::u16string, Language> declaredLanguages;
  if (subtitleFormatOf(extension) == SubtitleFormat::Sami) {
    if (target != TargetFormat::Smi) out.styleSheet = parseSmiStyleSheet(text);
    declaredLanguages = parseSmiClassLanguages(text);
  }
  std::u16string().swap(text);
  stage = messages::kOnlyCredits;
  removeCreditCues(cues);
  if (cues.empty()) {
    out.failure = messages::kOnlyCredits;
    return out;
  }
  resolveLanguages(cues, declaredLanguages);

  // One language (the common case) keeps its list: a second one would double the peak.
  const auto languageOf = [](const SubtitleCue& cue) { return cue.language.value_or(Language()); };
  const Language firstLanguage = languageOf(cues.front());
  const bool oneLanguage =
      std::all_of(cues.begin(), cues.end(), [&](const SubtitleCue& cue) { return languageOf(cue) == firstLanguage; });
  if (oneLanguage) {
    out.groups.emplace_back(firstLanguage, std::move(cues));
    CueList().swap(cues);
  }
  std::map<Language, size_t> index;  // language -> position in out.groups
  for (SubtitleCue& cue : cues) {
    auto [found, added] = index.try_emplace(languageOf(cue), out.groups.size());
    if (added) out.groups.emplace_back(found->first, CueList());
    out.groups[found->second].second.push_back(std::move(cue));
  }
  CueList().swap(cues);
  for (auto& group : out.groups) sortCuesByStart(group.second);
  return out;
}

// The dual document of the groups, or nothing when they hold fewer than two languages.
std::optional<OutputDocument> dualDocument(const LanguageGroups& read, TargetFormat target, const FrameSize& frame) {
  std::vector<Language> languages;
  for (const auto& group : read.groups) languages.push_back(group.first);
  size_t first = 0, second = 0;
  if (!chooseDualLanguages(languages, first, second)) return std::nullopt;
  return OutputDocument{
      dualSegment(languages[first]),
      renderDualDocument(target, read.groups[first].second, read.groups[second].second, frame, read.styleSheet)};
}

Conversion convertCues(std::u16string text, std::u16string_view extension, TargetFormat target, const FrameSize& frame,
                       std::u16string_view baseName, bool dual, const char16_t*& stage) {
  LanguageGroups read = groupCues(std::move(text), extension, target, stage);
  if (read.failure) return failed(read.failure);

  stage = messages::kSaveFailed;
  std::optional<OutputDocument> both;
  if (dual) both = dualDocument(read, target, frame);
  // Documents in byte order of their keys: en, ja, ko, und.
  std::sort(read.groups.begin(), read.groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Conversion out;
  for (auto& [language, group] : read.groups) {
    std::u16string title(baseName);
    if (language.determined()) {
      title += u'.';
      title += language.segment();
    }
    out.documents.push_back(
        {language.segment(), renderDocument(target, group, frame.width, frame.height, fontSizeForHeight(frame.height),
                                            read.styleSheet, title, language)});
    CueList().swap(group);
  }
  if (both) out.documents.push_back(std::move(*both));
  return out;
}

}  // namespace

Conversion convertText(std::u16string text, std::u16string_view extension, TargetFormat target, const FrameSize& frame,
                       std::u16string_view baseName, bool dual) {
  // Nothing may escape: an unexpected error fails the input with the message of the step it
  // happened in (reading cues, cutting credits, rendering), and the run goes on.
  const char16_t* stage = messages::kNoCues;
  try {
    if (!sameFormat(extension, target))
      return convertCues(std::move(text), extension, target, frame, baseName, dual, stage);
    if (!dual) return cleanSameFormat(std::move(text), extension, stage);
    std::u16string copy = text;
    Conversion out = cleanSameFormat(std::move(text), extension, stage);
    if (out.failure) return out;
    stage = messages::kNoCues;
    const LanguageGroups read = groupCues(std::move(copy), extension, target, stage);
    if (read.failure) return failed(read.failure);
    stage = messages::kSaveFailed;
    if (auto both = dualDocument(read, target, frame)) out.documents.push_back(std::move(*both));
    return out;
  } catch (...) {
    return failed(stage);
  }
}

LanguageGroups readLanguageGroups(std::u16string text, std::u16string_view extension, TargetFormat target) {
  const char16_t* stage = messages::kNoCues;
  try {
    return groupCues(std::move(text), extension, target, stage);
  } catch (...) {
    LanguageGroups out;
    out.failure = stage;
    return out;
  }
}

}  // namespace tav
