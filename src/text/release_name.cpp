/*
 * Reads what a release-style file name stem says by first normalising it and then scanning only
 * the normalised text. normalizeReleaseName lower-cases A-Z and folds every run of other
 * characters into one space. releaseYear, releaseEpisode, releaseNumbers and releaseTokens each
 * call it first, so their patterns and splits can rely on lower-case letters, digits and single
 * spaces. The patterns are function-local statics, built once on first use.
 */
#include "text/release_name.h"

#include <set>

#include "text/regex.h"
#include "text/strings.h"

namespace tav {

namespace {

// Asked after lowerAscii, so A-Z count too; any other code unit, accented letters included,
// becomes part of a gap.
bool isKeptCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'); }

}  // namespace

std::u16string normalizeReleaseName(std::u16string_view stem) {
  std::u16string out;
  out.reserve(stem.size());
  // True while the last character written was a gap's space, so a run like ' - [' yields one
  // space; a gap at either end still leaves a space, as in ' group movie'.
  bool inGap = false;
  for (char16_t c : stem) {
    c = lowerAscii(c);
    if (isKeptCharacter(c)) {
      out.push_back(c);
      inGap = false;
    } else if (!inGap) {
      out.push_back(u' ');
      inGap = true;
    }
  }
  return out;
}

int32_t releaseYear(std::u16string_view stem) {
  // No word boundaries: '12019' yields 2019, because the leftmost 19xx or 20xx anywhere in the
  // name wins.
  static const Regex year(u"(19\\d{2}|20\\d{2})");
  const std::u16string name = normalizeReleaseName(stem);
  RegexMatch m;
  int32_t value = -1;
  if (!year.search(name, m) || !parseDigits32(m.str(name, 1), value)) return -1;
  return value;
}

int32_t releaseEpisode(std::u16string_view stem) {
  // \b works here because normalisation leaves only a-z, 0-9 and spaces, so word edges are the
  // spaces and the ends of the name.
  static const Regex seasonEpisode(u"\\bs\\d{1,2}\\s*e\\s*(\\d{1,3})\\b");
  static const Regex epWord(u"\\bep\\s*(\\d{1,3})\\b");
  static const Regex eWord(u"\\be\\s*(\\d{1,3})\\b");
  const std::u16string name = normalizeReleaseName(stem);
  RegexMatch m;
  // The first pattern that finds anything decides; if its digits fail to parse, -1 comes back
  // without trying the later ones. Example: 'Show.S01E02' normalises to 'show s01e02' and the
  // first pattern gives 2.
  for (const Regex* pattern : {&seasonEpisode, &epWord, &eWord}) {
    if (!pattern->search(name, m)) continue;
    int32_t value = -1;
    return parseDigits32(m.str(name, 1), value) ? value : -1;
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
    // Each digit run is read whole before the scan moves on: 'a12b345' gives 12 and then 345.
    size_t end = i;
    while (end < name.size() && name[end] >= u'0' && name[end] <= u'9') ++end;
    int32_t value = 0;
    // A run too large for 32 bits is left out; the scan goes on after it.
    if (parseDigits32(std::u16string_view(name).substr(i, end - i), value)) numbers.push_back(value);
    i = end;
  }
  return numbers;
}

bool isReleaseTagWord(std::u16string_view word) {
  static const std::set<std::u16string, std::less<>> tags = {
      u"1080p", u"2160p", u"720p",  u"480p",   u"x264",  u"x265",   u"h264",  u"h265",
      u"hevc",  u"av1",   u"webrip", u"web",   u"webdl", u"bluray", u"brrip", u"dvdrip",
      u"hdr",   u"uhd",   u"10bit", u"8bit",   u"aac",   u"dts",    u"truehd", u"atmos",
      u"proper", u"repack", u"remux", u"yts",  u"rarbg"};
  return tags.find(word) != tags.end();
}

std::vector<std::u16string> releaseTokens(std::u16string_view stem) {
  const std::u16string name = normalizeReleaseName(stem);
  std::vector<std::u16string> tokens;
  size_t start = 0;
  // The loop runs up to start == size so the word at the very end is taken; a leading space yields
  // an empty first word, which the size check drops.
  while (start <= name.size()) {
    size_t space = name.find(u' ', start);
    if (space == std::u16string::npos) space = name.size();
    const std::u16string_view word = std::u16string_view(name).substr(start, space - start);
    // Tag words are compared after normalisation, so '1080P' in the stem matches '1080p'.
    if (word.size() >= 2 && !isReleaseTagWord(word)) tokens.emplace_back(word);
    start = space + 1;
  }
  return tokens;
}

}  // namespace tav
