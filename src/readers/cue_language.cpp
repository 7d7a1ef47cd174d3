#include "readers/cue_language.h"

#include <map>
#include <vector>

#include "text/language.h"

namespace tav {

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
