#include "readers/cue_language.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "text/language.h"

namespace tav {

namespace {

bool namedByScript(const std::string& code) {
  for (const char* named : {"ko", "ja", "zh", "el", "he", "th", "ar"})
    if (code == named) return true;
  return false;
}

// The positions in `indices` of the cues whose text no earlier cue of the group holds, in
// order. Karaoke repeats a line on many layers and effect events, and a syllable in many
// words: counted once each, a film's songs weigh what their lines do.
std::vector<size_t> distinctTexts(const CueList& cues, const std::vector<size_t>& indices) {
  std::vector<size_t> order(indices.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  const auto textAt = [&](size_t k) -> std::u16string_view { return cues[indices[k]].text; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return textAt(a) < textAt(b); });
  std::vector<size_t> distinct;
  for (size_t i = 0; i < order.size(); ++i)
    if (i == 0 || textAt(order[i]) != textAt(order[i - 1])) distinct.push_back(order[i]);
  std::sort(distinct.begin(), distinct.end());
  return distinct;
}

// Two counts are close to even when the smaller is at least three quarters of the larger:
// a file of two such halves names neither language.
bool closeToEven(size_t smaller, size_t larger) { return smaller > 0 && smaller * 4 >= larger * 3; }

// The language of one group from the votes of its distinct texts and the class's declared
// language.
std::string groupCode(const CueList& cues, const std::vector<size_t>& indices, const std::string& declared) {
  const std::vector<size_t> distinct = distinctTexts(cues, indices);
  std::array<size_t, 10> votes{};
  std::vector<Script> scripts;
  scripts.reserve(distinct.size());
  for (size_t k : distinct) {
    scripts.push_back(dominantScript(cues[indices[k]].text));
    ++votes[size_t(scripts.back())];
  }
  // A Japanese film's cues of kanji alone are Japanese; but Han lines about as many as the
  // kana ones are a Chinese half, and more of them a Chinese film with Japanese songs.
  const size_t kana = votes[size_t(Script::Kana)], han = votes[size_t(Script::Han)];
  if (kana > 0 && kana > han && !closeToEven(han, kana)) {
    votes[size_t(Script::Kana)] += han;
    votes[size_t(Script::Han)] = 0;
  }
  size_t best = size_t(Script::None), second = size_t(Script::None);
  for (size_t s = 1; s < votes.size(); ++s) {
    if (votes[s] == 0) continue;
    if (best == size_t(Script::None) || votes[s] > votes[best]) {
      second = best;
      best = s;
    } else if (second == size_t(Script::None) || votes[s] > votes[second]) {
      second = s;
    }
  }
  const Script script = Script(best);
  if (script == Script::None) return declared.empty() ? "und" : declared;
  if (second != size_t(Script::None) && closeToEven(votes[second], votes[best])) return "und";
  if (script == Script::Han && declared == "ja") return declared;
  std::string code = scriptLanguage(script);
  if (!code.empty()) return code;
  if (script == Script::Arabic && (declared == "fa" || declared == "ur" || declared == "ps")) return declared;
  // Latin and Cyrillic text is what its class says, unless the class names a language of
  // another script (a copied style sheet).
  if (script != Script::Arabic && !declared.empty() && !namedByScript(declared)) return declared;
  // The identifier reads the distinct cues written in the winning script, as far as it needs:
  // whole cues up to 16 K code units, but never more than kMaxSample of them, as one cue may
  // hold a whole file (a copy of it would be the largest thing the conversion holds).
  constexpr size_t kMaxSample = size_t(1) << 16;
  std::u16string sample;
  for (size_t d = 0; d < distinct.size() && sample.size() < 16384; ++d) {
    if (scripts[d] != script) continue;
    std::u16string_view text = cues[indices[distinct[d]]].text;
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
