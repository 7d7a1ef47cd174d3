/*
 * Pulls an episode number, every digit run and the title words out of a stem, each reading the
 * text normalizeReleaseName gives, so case and separators are settled before any pattern or split.
 */
#include "video/release_name.h"

#include "text/regex.h"
#include "text/release_tags.h"
#include "text/strings.h"

namespace tav {

int32_t releaseEpisode(std::u16string_view stem) {
  static const Regex seasonEpisode(u"\\bs\\d{1,2}\\s*e\\s*(\\d{1,3})\\b");
  static const Regex epWord(u"\\bep\\s*(\\d{1,3})\\b");
  static const Regex eWord(u"\\be\\s*(\\d{1,3})\\b");
  const std::u16string name = normalizeReleaseName(stem);
  RegexMatch m;
  // The first pattern that matches anywhere decides; 's01e02v2' matches none, since 'v' right
  // after '02' leaves no word boundary, so it gives -1.
  for (const Regex* pattern : {&seasonEpisode, &epWord, &eWord}) {
    if (!pattern->search(name, m)) continue;
    return parseDigits32(m.str(name, 1)).value_or(-1);
  }
  return -1;
}

std::vector<int32_t> releaseNumbers(std::u16string_view stem) {
  const std::u16string name = normalizeReleaseName(stem);
  std::vector<int32_t> numbers;
  size_t i = 0;
  while (i < name.size()) {
    if (name[i] < u'0' || name[i] > u'9') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < name.size() && name[end] >= u'0' && name[end] <= u'9') ++end;
    // A run too large for 32 bits is left out; the scan goes on after it.
    if (const std::optional<int32_t> value = parseDigits32(std::u16string_view(name).substr(i, end - i)))
      numbers.push_back(*value);
    i = end;
  }
  return numbers;
}

std::vector<std::u16string> releaseTokens(std::u16string_view stem) {
  const std::u16string name = normalizeReleaseName(stem);
  std::vector<std::u16string> tokens;
  size_t start = 0;
  // '<=' reads the word after the last space too; runs of spaces give empty words, which the size
  // check drops along with one-letter ones.
  while (start <= name.size()) {
    size_t space = name.find(u' ', start);
    if (space == std::u16string::npos) space = name.size();
    const std::u16string_view word = std::u16string_view(name).substr(start, space - start);
    if (word.size() >= 2 && !isReleaseTagWord(word)) tokens.emplace_back(word);
    start = space + 1;
  }
  return tokens;
}

}  // namespace tav
