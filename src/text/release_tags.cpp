/*
 * Gives the normalised form of a release-style name, its year and a fixed set of release tag
 * words. normalizeReleaseName keeps lower-cased ASCII letters and digits and writes one space for
 * each run of anything else. releaseYear normalises and hands the result to releaseYearOfName,
 * which callers holding an already normalised name can use directly.
 */
#include "text/release_tags.h"

#include <set>

#include "text/regex.h"
#include "text/strings.h"

namespace tav {

namespace {

bool isKeptCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'); }

}  // namespace

std::u16string normalizeReleaseName(std::u16string_view stem) {
  std::u16string out;
  out.reserve(stem.size());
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

int32_t releaseYear(std::u16string_view stem) { return releaseYearOfName(normalizeReleaseName(stem)); }

int32_t releaseYearOfName(std::u16string_view name) {
  static const Regex year(u"(19\\d{2}|20\\d{2})");
  RegexMatch m;
  if (!year.search(name, m)) return -1;
  // An empty result from parseDigits32 becomes -1, the same value as no match at all.
  return parseDigits32(m.str(name, 1)).value_or(-1);
}

bool isReleaseTagWord(std::u16string_view word) {
  static const std::set<std::u16string, std::less<>> tags = {
      u"1080p",  u"2160p", u"720p",   u"480p",   u"x264",   u"x265",   u"h264",  u"h265", u"hevc",  u"av1",
      u"webrip", u"web",   u"webdl",  u"bluray", u"brrip",  u"dvdrip", u"hdr",   u"uhd",  u"10bit", u"8bit",
      u"aac",    u"dts",   u"truehd", u"atmos",  u"proper", u"repack", u"remux", u"yts",  u"rarbg"};
  return tags.find(word) != tags.end();
}

}  // namespace tav
