#include "encoding/cp949.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tav {
namespace {

// Invalid pairs once became whatever the system converter made of them on Windows and U+FFFD
// on Linux; the table gives both the same text.
TEST(DecodeCp949, Table) {
  const std::pair<std::string_view, std::u16string_view> cases[] = {
      {"", u""},
      {"A b\r\n", u"A b\r\n"},
      {"\xB0\xA1", u"\uAC00"},                   // KS X 1001 Hangul
      {"\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},
      {"\x81\x41", u"\uAC02"},                   // the Unified Hangul extension
      {"\xA2\xE8", u"\u327E"},                   // Windows has it, glibc's table not
      {"\xB0", u"\uFFFD"},                       // a lead byte at the end
      {"\x80\xFF", u"\uFFFD\uFFFD"},             // never lead bytes
      {"\xB0\x20", u"\uFFFD "},                  // a trail below 0x41 is its own character
      {"\xFF\x41", u"\uFFFDA"},
      {"\xB0\xB0\xA1", u"\uAC19\uFFFD"},         // pairs are taken left to right
  };
  for (const auto& [bytes, want] : cases) EXPECT_EQ(decodeCp949(bytes), std::u16string(want)) << bytes;
}

// The decoder works through the bytes a slice at a time: a pair begun at the end of one slice
// and ended in the next decodes as anywhere else.
TEST(DecodeCp949, PairsAcrossSlices) {
  for (size_t lead = 1016; lead < 1032; ++lead) {
    const std::string bytes = std::string(lead, 'a') + "\xB0\xA1\xC7\xD1" + "z\xB0";
    EXPECT_EQ(decodeCp949(bytes), std::u16string(lead, u'a') + u"\uAC00\uD55Cz\uFFFD") << lead;
  }
}

TEST(DecodeCp949, TallyCountsWhatTheTextHolds) {
  const std::string_view cases[] = {"", "A b", "\xB0\xA1 \xB0", "\x80\xFF\xB0\xB0\xA1", "\xC7\xD1\xB1\xDB\xFF\x41"};
  for (std::string_view bytes : cases) {
    Cp949Tally tally;
    const std::u16string text = decodeCp949(bytes, tally);
    size_t wide = 0, replaced = 0;
    for (char16_t c : text) wide += c >= 0x80, replaced += c == 0xFFFD;
    EXPECT_EQ(tally.wide, wide) << bytes;
    EXPECT_EQ(tally.replaced, replaced) << bytes;
    EXPECT_EQ(text, decodeCp949(bytes)) << bytes;
  }
}

}  // namespace
}  // namespace tav
