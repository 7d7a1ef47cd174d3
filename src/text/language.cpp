#include "text/language.h"

#include <map>
#include <vector>

namespace tav {

std::string detectLanguage(std::u16string_view sample) {
  int64_t hangul = 0, latin = 0, kana = 0;
  for (char16_t c : sample) {
    if (c >= 0xAC00 && c <= 0xD7A3) ++hangul;
    else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) ++latin;
    else if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) ++kana;
  }
  if (hangul == 0 && latin == 0 && kana == 0) return "und";
  if (hangul >= latin && hangul >= kana) return "ko";
  if (latin >= kana) return "en";
  return "jp";
}

void resolveLanguages(CueList& cues) {
  std::map<std::string, std::vector<size_t>> groups;  // std::string orders bytes as unsigned
  for (size_t i = 0; i < cues.size(); ++i)
    if (languagePending(cues[i].language)) groups[cues[i].language].push_back(i);
  for (auto& [key, indices] : groups) {
    const size_t n = indices.size();
    std::u16string sample;
    size_t k = n / 2;
    while (k < n && sample.size() < 200) sample += cues[indices[k++]].text;
    if (k == n && sample.size() < 20) {
      sample.clear();
      for (size_t idx : indices) sample += cues[idx].text;
    }
    const std::string code = detectLanguage(sample);
    for (size_t idx : indices) cues[idx].language = code;
  }
}

}  // namespace tav
