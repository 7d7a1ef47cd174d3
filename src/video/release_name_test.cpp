/*
 * Checks the release-name functions against a table of stems, each row giving the expected
 * normalised name, year, episode, digit runs and tokens, then checks that digit runs too long for
 * 32 bits are dropped and that very long names still give sane results.
 */
#include "video/release_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using Words = std::vector<std::u16string>;
using Numbers = std::vector<int32_t>;

// One row of the table: a year or episode of -1 means the stem gives none.
struct NameCase {
  std::u16string stem;
  std::u16string normalized;
  int32_t year;
  int32_t episode;
  Numbers numbers;
  Words tokens;
};

// Each row also pins how separators, brackets and other scripts normalise, since numbers and
// tokens are read from that normalised text.
TEST(ReleaseName, Table) {
  const std::vector<NameCase> cases = {
      {u"Show.Name.S01E02.1080p.WEB-DL.x264", u"show name s01e02 1080p web dl x264", -1, 2, {1, 2, 1080, 264},
       {u"show", u"name", u"s01e02", u"dl"}},
      {u"Movie (2019) [1080p]", u"movie 2019 1080p ", 2019, -1, {2019, 1080}, {u"movie", u"2019"}},
      {u"[Group] Movie.Title (2019) 1080p", u" group movie title 2019 1080p", 2019, -1, {2019, 1080},
       {u"group", u"movie", u"title", u"2019"}},
      {u"Movie 1999 2005", u"movie 1999 2005", 1999, -1, {1999, 2005}, {u"movie", u"1999", u"2005"}},
      {u"1920x1080", u"1920x1080", 1920, -1, {1920, 1080}, {u"1920x1080"}},
      {u"x2019y", u"x2019y", 2019, -1, {2019}, {u"x2019y"}},
      {u"E", u"e", -1, -1, {}, {}},
      {u"S01", u"s01", -1, -1, {1}, {u"s01"}},
      {u"Vol 2", u"vol 2", -1, -1, {2}, {u"vol"}},
      {u"Show - 07", u"show 07", -1, -1, {7}, {u"show", u"07"}},
      {u"Show 2019 01", u"show 2019 01", 2019, -1, {2019, 1}, {u"show", u"2019", u"01"}},
      {u"S01.E02", u"s01 e02", -1, 2, {1, 2}, {u"s01", u"e02"}},
      {u"S01-E02", u"s01 e02", -1, 2, {1, 2}, {u"s01", u"e02"}},
      {u"Show S1 e 2", u"show s1 e 2", -1, 2, {1, 2}, {u"show", u"s1"}},
      {u"Show.Ep.05", u"show ep 05", -1, 5, {5}, {u"show", u"ep", u"05"}},
      {u"show ep05", u"show ep05", -1, 5, {5}, {u"show", u"ep05"}},
      {u"Show E05", u"show e05", -1, 5, {5}, {u"show", u"e05"}},
      {u"Show e 999", u"show e 999", -1, 999, {999}, {u"show", u"999"}},
      {u"Show e 1000", u"show e 1000", -1, -1, {1000}, {u"show", u"1000"}},
      {u"s01e02v2", u"s01e02v2", -1, -1, {1, 2, 2}, {u"s01e02v2"}},
      {u"s123e4", u"s123e4", -1, -1, {123, 4}, {u"s123e4"}},
      {u"Show S01E00", u"show s01e00", -1, 0, {1, 0}, {u"show", u"s01e00"}},
      // Hangul and other scripts do not survive; neither do accented letters.
      {u"\uc601\ud654 \uc81c\ubaa9", u" ", -1, -1, {}, {}},
      {u"Caf\u00e9 Noir", u"caf noir", -1, -1, {}, {u"caf", u"noir"}},
      // One-letter words never become tokens; two-letter words do.
      {u"a i x dl ko tv", u"a i x dl ko tv", -1, -1, {}, {u"dl", u"ko", u"tv"}},
      {u"Show show SHOW", u"show show show", -1, -1, {}, {u"show", u"show", u"show"}},
      {u"HEVC.AV1.UHD.HDR.10bit.8bit.AAC.DTS.TrueHD.Atmos.Proper.Repack.Remux.YTS.RARBG.WebRip.WebDL.BluRay"
       u".BRRip.DVDRip.2160p.720p.480p.x265.h264.h265",
       u"hevc av1 uhd hdr 10bit 8bit aac dts truehd atmos proper repack remux yts rarbg webrip webdl bluray brrip"
       u" dvdrip 2160p 720p 480p x265 h264 h265",
       -1, -1, {1, 10, 8, 2160, 720, 480, 265, 264, 265}, {}},
      {u"", u"", -1, -1, {}, {}},
  };
  for (const NameCase& c : cases) {
    // Names the failing row by its stem, each UTF-16 unit narrowed to one char.
    SCOPED_TRACE(std::string(c.stem.begin(), c.stem.end()));
    EXPECT_EQ(normalizeReleaseName(c.stem), c.normalized);
    EXPECT_EQ(releaseYear(c.stem), c.year);
    EXPECT_EQ(releaseEpisode(c.stem), c.episode);
    EXPECT_EQ(releaseNumbers(c.stem), c.numbers);
    EXPECT_EQ(releaseTokens(c.stem), c.tokens);
  }
}

TEST(ReleaseName, DigitRunsTooLargeAreLeftOutOfTheNumbers) {
  // '34567890123' has eleven digits, above the int32 maximum of 2147483647, so only 12 and 5
  // remain.
  EXPECT_EQ(releaseNumbers(u"a 12 34567890123 b 5"), (Numbers{12, 5}));
  // The boundary: 2147483647 is kept, one more is left out.
  EXPECT_EQ(releaseNumbers(u"2147483647 2147483648"), (Numbers{2147483647}));
  // Twenty-two digits, but leading zeros do not push the value past 32 bits, so 42 is kept.
  EXPECT_EQ(releaseNumbers(u"0000000000000000000042"), (Numbers{42}));
}

TEST(ReleaseName, NamesFullOfDigitsDoNotOverflow) {
  // One run of 100,000 nines overflows int32, so it gives no number, and neither an episode nor a
  // year is expected from it.
  std::u16string digits(100000, u'9');
  EXPECT_TRUE(releaseNumbers(digits).empty());
  EXPECT_EQ(releaseEpisode(digits), -1);
  EXPECT_EQ(releaseYear(digits), -1);
  std::u16string many;
  // Each repeat holds two digit runs, so 20,000 of them give 40,000 numbers, and the first
  // 's99e999' gives the episode.
  for (int i = 0; i < 20000; ++i) many += u"s99e999.";
  EXPECT_EQ(releaseEpisode(many), 999);
  EXPECT_EQ(releaseNumbers(many).size(), 40000u);
}

}  // namespace
}  // namespace tav
