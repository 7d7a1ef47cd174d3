#include "readers/cue_language.h"

#include <array>
#include <vector>

#include "text/language.h"

namespace tav {

namespace {

bool namedByScript(const std::string& code) {
  for (const char* named : {"ko", "ja", "zh", "el", "he", "th", "ar"})
    if (code == named) return true;
  return false;
}

// The language of one group from the cues' votes and the class's declared language.
std::string groupCode(const CueList& cues, const std::vector<size_t>& indices, const std::string& declared) {
  std::array<size_t, 10> votes{};
  std::vector<Script> scripts;
  scripts.reserve(indices.size());
  for (size_t idx : indices) {
    scripts.push_back(dominantScript(cues[idx].text));
    ++votes[size_t(scripts.back())];
  }
  // A Japanese film's cues of kanji alone are Japanese.
  if (votes[size_t(Script::Kana)] > 0) {
    votes[size_t(Script::Kana)] += votes[size_t(Script::Han)];
    votes[size_t(Script::Han)] = 0;
  }
  size_t best = size_t(Script::None);
  for (size_t s = 1; s < votes.size(); ++s)
    if (votes[s] > 0 && (best == size_t(Script::None) || votes[s] > votes[best])) best = s;
  const Script script = Script(best);
  if (script == Script::None) return declared.empty() ? "und" : declared;
  if (script == Script::Han && declared == "ja") return declared;
  std::string code = scriptLanguage(script);
  if (!code.empty()) return code;
  if (script == Script::Arabic && (declared == "fa" || declared == "ur" || declared == "ps")) return declared;
  // Latin and Cyrillic text is what its class says, unless the class names a language of
  // another script (a copied style sheet).
  if (script != Script::Arabic && !declared.empty() && !namedByScript(declared)) return declared;
  // The identifier reads the cues written in the winning script, as far as it needs: whole
  // cues up to 16 K code units, but never more than kMaxSample of them, as one cue may hold a
  // whole file (a copy of it would be the largest thing the conversion holds).
  constexpr size_t kMaxSample = size_t(1) << 16;
  std::u16string sample;
  for (size_t k = 0; k < indices.size() && sample.size() < 16384; ++k) {
    if (scripts[k] != script) continue;
    std::u16string_view text = cues[indices[k]].text;
    if (text.size() > kMaxSample - sample.size()) {
      text = text.substr(0, kMaxSample - sample.size());
      if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.remove_suffix(1);  // half a pair
    }
    sample += text;
    sample += u'\n';
  }
  code = identifyLanguage(sample);
  if (script == Script::Arabic) return code == "fa" || code == "ur" || code == "ps" ? code : "ar";
  return code.empty() ? "und" : code;
}

}  // namespace

void resolveLanguages(CueList& cues, const std::map<std::u16string, Language>& declared) {
  std::map<std::u16string_view, std::vector<size_t>> groups;  // className -> pending cues
  for (size_t i = 0; i < cues.size(); ++i)
    if (!cues[i].language) groups[cues[i].className].push_back(i);
  for (auto& [className, indices] : groups) {
    const auto found = declared.find(std::u16string(className));
    const bool known = found != declared.end() && found->second.determined();
    const std::string declaredCode = known ? std::string(found->second.code()) : std::string();
    const Language language = Language::fromCode(groupCode(cues, indices, declaredCode));
    for (size_t idx : indices) cues[idx].language = language;
  }
}

}  // namespace tav
