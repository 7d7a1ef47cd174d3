#include "app/conversion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "app/format_table.h"
#include "cleanup/credit.h"
#include "readers/cue_language.h"
#include "readers/smi_reader.h"
#include "text/output_text.h"
#include "writers/dual_writer.h"

namespace tav {

namespace {

// The UTF-8 of a whole document made as UTF-16, encoded a piece at a time: never three bytes
// a unit held at once, as a document may be most of a large input.
std::string utf8Document(std::u16string_view text) {
  OutputText out(OutputText::Form::Utf8);
  out.reserve(text.size());
  out.append(text);
  return out.takeUtf8();
}

}  // namespace

int32_t fontSizeForHeight(int32_t height) {
  return std::max<int32_t>(10, int32_t(std::lround(double(height) * 75.0 / 1080.0)));
}

std::string renderDocument(SubtitleFormat target, const CueList& cues, int32_t playResX, int32_t playResY,
                           int32_t fontSize, const SmiStyleSheet& styleSheet, std::u16string_view title,
                           Language language) {
  OutputText out(OutputText::Form::Utf8);
  formatActions(target).write(cues, {playResX, playResY, fontSize, &styleSheet, title, language}, out);
  return out.takeUtf8();
}

std::string renderDualDocument(SubtitleFormat target, const CueList& first, const CueList& second,
                               const FrameSize& frame, const SmiStyleSheet& styleSheet) {
  if (target == SubtitleFormat::Ass)
    return utf8Document(
        renderDualAss(first, second, frame.width, frame.height, fontSizeForHeight(frame.height), styleSheet));
  const CueList stacked = stackLanguages(first, second);
  OutputText out(OutputText::Form::Utf8);
  formatActions(target).write(stacked, {}, out);
  return out.takeUtf8();
}

std::optional<DualLanguages> chooseDualLanguages(const std::vector<Language>& languages) {
  const size_t none = languages.size();
  size_t first = none, second = none;
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == Language::fromCode("ko")) first = i;
  for (size_t i = 0; i < languages.size() && first == none; ++i)
    if (languages[i].determined()) first = i;
  for (size_t i = 0; i < languages.size() && second == none; ++i)
    if (i != first && languages[i].determined() && languages[i] != languages[first]) second = i;
  if (first == none || second == none) return std::nullopt;
  return DualLanguages{first, second};
}

std::u16string dualSegment(Language firstLanguage) {
  if (!firstLanguage.determined()) return u"dual";
  std::u16string segment = firstLanguage.segment();
  segment += u".dual";
  return segment;
}

namespace {

Conversion cleanSameFormat(std::u16string text, SubtitleFormat format, std::u16string_view segment) {
  const FormatActions& actions = formatActions(format);
  const size_t size = text.size();
  CleanedDocument cleaned = actions.clean(std::move(text));
  if (!cleaned.hasCue) return Error{ErrorKind::NoCues};
  ConvertedText out;
  out.account.creditsCut = std::move(cleaned.creditsCut);
  // Reading is a pure function of the text: a cleaning that removed nothing leaves the cues
  // found above, and only a changed text needs reading again. The clean-ups only cut, so the
  // text changed exactly when it got shorter.
  const bool changed = cleaned.text.size() != size;
  if (changed && !actions.hasCue(cleaned.text)) return Error{ErrorKind::OnlyCredits};
  out.documents.push_back({std::u16string(segment), utf8Document(cleaned.text)});
  return out;
}

// The dual document of the groups, or nothing when they hold fewer than two languages.
std::optional<OutputDocument> dualDocument(const LanguageGroups& read, SubtitleFormat target, const FrameSize& frame) {
  std::vector<Language> languages;
  for (const auto& group : read.groups) languages.push_back(group.first);
  const std::optional<DualLanguages> pair = chooseDualLanguages(languages);
  if (!pair) return std::nullopt;
  return OutputDocument{dualSegment(languages[pair->first]),
                        renderDualDocument(target, read.groups[pair->first].second, read.groups[pair->second].second,
                                           frame, read.styleSheet)};
}

Conversion convertCues(std::u16string text, SubtitleFormat format, SubtitleFormat target, const FrameSize& frame,
                       std::u16string_view baseName, bool dual) {
  Result<LanguageGroups> read = readLanguageGroups(std::move(text), format, target);
  if (!read) return read.error();

  ConvertedText out;
  out.account = std::move(read->account);
  std::optional<OutputDocument> both;
  if (dual) {
    both = dualDocument(*read, target, frame);
    out.account.noSecondLanguage = !both;
  }
  // Documents in byte order of their keys: en, ja, ko, und.
  std::sort(read->groups.begin(), read->groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [language, group] : read->groups) {
    std::u16string title(baseName);
    if (language.determined()) {
      title += u'.';
      title += language.segment();
    }
    out.documents.push_back(
        {language.segment(), renderDocument(target, group, frame.width, frame.height, fontSizeForHeight(frame.height),
                                            read->styleSheet, title, language)});
    CueList().swap(group);
  }
  if (both) out.documents.push_back(std::move(*both));
  return out;
}

}  // namespace

Conversion convertText(std::u16string text, SubtitleFormat format, SubtitleFormat target, const FrameSize& frame,
                       std::u16string_view baseName, bool dual, std::u16string_view inputSegment) {
  if (!inTargetFormat(format, target)) return convertCues(std::move(text), format, target, frame, baseName, dual);
  if (!dual) return cleanSameFormat(std::move(text), format, inputSegment);
  std::u16string copy = text;
  Conversion out = cleanSameFormat(std::move(text), format, inputSegment);
  if (!out) return out;
  const Result<LanguageGroups> read = readLanguageGroups(std::move(copy), format, target);
  if (!read) return read.error();
  if (auto both = dualDocument(*read, target, frame)) out->documents.push_back(std::move(*both));
  else out->account.noSecondLanguage = true;
  return out;
}

Result<LanguageGroups> readLanguageGroups(std::u16string text, SubtitleFormat format, SubtitleFormat target) {
  LanguageGroups out;
  // A SAMI file also declares its classes' styles and languages; read them first, as a reader
  // may take the text over.
  std::map<std::u16string, Language> declaredLanguages;
  if (format == SubtitleFormat::Smi) {
    if (target != SubtitleFormat::Smi) out.styleSheet = parseSmiStyleSheet(text);
    declaredLanguages = parseSmiClassLanguages(text);
  }
  CueList cues = formatActions(format).read(text, &out.account.read);
  std::u16string().swap(text);
  // A fragment of a film is no conversion: most of its timing lines could not be read.
  if (mostTimingsUnread(out.account.read)) return Error{ErrorKind::UnreadTimings};
  if (cues.empty()) return Error{ErrorKind::NoCues};
  out.account.creditsCut = removeCreditCues(cues);
  if (cues.empty()) return Error{ErrorKind::OnlyCredits};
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

}  // namespace tav
