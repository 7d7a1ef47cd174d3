#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tav {
namespace {

TEST(Utf8, Utf8RoundTripAndReplacement) {
  EXPECT_EQ(utf8ToUtf16("a\xEA\xB0\x80\xF0\x9F\x98\x80"), u"a\uAC00\U0001F600");
  EXPECT_EQ(utf16ToUtf8(u"a\uAC00\U0001F600"), "a\xEA\xB0\x80\xF0\x9F\x98\x80");
  // Truncated, overlong, surrogate and stray bytes each become one U+FFFD.
  EXPECT_EQ(utf8ToUtf16("\xE2\x82"), u"\uFFFD");
  EXPECT_EQ(utf8ToUtf16("\xC0\x80x"), u"\uFFFD\uFFFDx");
  EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");
  EXPECT_EQ(utf8ToUtf16("\x80y"), u"\uFFFDy");
  std::u16string lone = u"a";
  lone.push_back(char16_t(0xD800));
  EXPECT_EQ(utf16ToUtf8(lone), "a\xEF\xBF\xBD");
}

// The plain one-code-point-at-a-time decoding the fast paths must agree with.
std::u16string referenceUtf8ToUtf16(const std::string& bytes) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = p[i];
    int extra = 0;
    char32_t cp = b, min = 0;
    if (b < 0x80) { out.push_back(b); ++i; continue; }
    if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
    else { out.push_back(0xFFFD); ++i; continue; }
    size_t j = i + 1;
    int got = 0;
    for (; got < extra && j < bytes.size() && (p[j] & 0xC0) == 0x80; ++j, ++got) cp = (cp << 6) | (p[j] & 0x3F);
    i = j;
    if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
    } else if (cp >= 0x10000) {
      out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

// Regression for the ASCII fast paths: runs of every length up to past a word, cut by every
// kind of sequence (valid, truncated at the end, stray continuation, lone surrogate), at
// every alignment, decode and encode exactly as one code point at a time does.
TEST(Utf8, AsciiFastPathsAgreeWithPlainDecoding) {
  const std::string pieces[] = {"\xEA\xB0\x80", "\xF0\x9F\x98\x80", "\xC3\xA9", "\x80", "\xE2\x82",
                                "\xED\xA0\x80", "\xF5", "\xC0\x80", "\x7F", ""};
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (size_t lead = 0; lead < 20; ++lead) {
    for (const std::string& piece : pieces) {
      for (size_t tail = 0; tail < 20; tail += 3) {
        std::string bytes(lead, 'a');
        bytes += piece;
        for (size_t k = 0; k < tail; ++k) bytes.push_back(char('A' + next() % 26));
        const std::u16string text = utf8ToUtf16(bytes);
        ASSERT_EQ(text, referenceUtf8ToUtf16(bytes)) << bytes;
        // Encoding gives bytes that decode to the same text again.
        ASSERT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text) << bytes;
      }
    }
  }
  std::string random;
  for (int k = 0; k < 5000; ++k) random.push_back(next() % 3 == 0 ? char(0x80 + next() % 0x80) : char(next() % 0x80));
  EXPECT_EQ(utf8ToUtf16(random), referenceUtf8ToUtf16(random));
  std::u16string units;
  for (int k = 0; k < 5000; ++k) units.push_back(char16_t(next() % 4 == 0 ? 0xD7F0 + next() % 0x40 : next() % 0x90));
  EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(units)).size(), units.size());
}

// The decoders work through the bytes a slice at a time: a sequence begun at the end of one
// slice and ended in the next, or cut short there, decodes as anywhere else.
TEST(Utf8, SequencesAcrossSlicesDecodeAsAnywhereElse) {
  const std::string pieces[] = {"\xEA\xB0\x80", "\xF0\x9F\x98\x80", "\xC3\xA9", "\xE2\x82", "\xF5\x80", "\x80"};
  for (size_t lead = 1016; lead < 1032; ++lead) {
    for (const std::string& piece : pieces) {
      const std::string bytes = std::string(lead, 'a') + piece + piece + "z";
      ASSERT_EQ(utf8ToUtf16(bytes), referenceUtf8ToUtf16(bytes)) << lead << " " << piece;
      const std::optional<std::u16string> shaped = utf8ToUtf16IfShaped(bytes);
      if (shaped) {
        EXPECT_EQ(*shaped, utf8ToUtf16(bytes)) << lead << " " << piece;
      }
    }
  }
  EXPECT_TRUE(utf8ToUtf16IfShaped(std::string(1023, 'a') + "\xF0\x9F\x98\x80"));
  EXPECT_FALSE(utf8ToUtf16IfShaped(std::string(1023, 'a') + "\xF0\x9F\x98"));
}

// The encoder takes ASCII eight units at a time and characters of three bytes in runs: every
// length of ASCII before and after them, and the units that end such a run (a pair, a lone
// surrogate, two-byte and one-byte characters), encode as one at a time.
TEST(Utf8, EncodingRunsOfEveryLength) {
  const std::pair<std::u16string, std::string> ends[] = {{u"\U0001F600", "\xF0\x9F\x98\x80"},
                                                         {std::u16string(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
                                                         {std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
                                                         {u"\u00E9", "\xC3\xA9"},
                                                         {u"\u07FF", "\xDF\xBF"},
                                                         {u"x", "x"},
                                                         {u"", ""}};
  for (size_t ascii = 0; ascii < 18; ++ascii) {
    for (const auto& [units, bytes] : ends) {
      const std::u16string text = std::u16string(ascii, u'a') + u"\uAC00\u0800\uFFFF\uE000\uD7FF" + units + u"\uD55C";
      const std::string want = std::string(ascii, 'a') +
                               "\xEA\xB0\x80\xE0\xA0\x80\xEF\xBF\xBF\xEE\x80\x80\xED\x9F\xBF" + bytes + "\xED\x95\x9C";
      EXPECT_EQ(utf16ToUtf8(text), want) << ascii << " " << bytes;
    }
  }
}

// Bytes of UTF-8's shape decode as utf8ToUtf16 decodes them, replaced forms included; bytes
// of any other shape are refused whole.
TEST(Utf8, ShapedBytesDecodeAsUtf8AndOthersAreRefused) {
  const std::string shaped[] = {"",
                                "plain ASCII text",
                                "\xEA\xB0\x80\xED\x95\x9C",
                                "\xF0\x9F\x98\x80",
                                "\xC0\x80",
                                "\xC1\xBF",
                                "\xF7\xBF\xBF\xBF",
                                "\xF5\x80\x80\x80",
                                "\xED\xA0\x80",
                                "\xE0\x80\x80",
                                "\xF4\x90\x80\x80",
                                "0123456789\xC3\xA9"
                                "abcdefgh"};
  for (const std::string& bytes : shaped) {
    const std::optional<std::u16string> text = utf8ToUtf16IfShaped(bytes);
    ASSERT_TRUE(text) << bytes;
    EXPECT_EQ(*text, utf8ToUtf16(bytes)) << bytes;
  }
  EXPECT_EQ(utf8ToUtf16IfShaped("\xC0\x80"), std::u16string(u"\uFFFD\uFFFD"));
  EXPECT_EQ(utf8ToUtf16IfShaped("\xED\xA0\x80"), std::u16string(u"\uFFFD"));
  const std::string refused[] = {"\x80", "\xE2\x82",         "abc\xE2\x82",     "\xC3\x41", "\xF8\x80\x80\x80\x80",
                                 "\xFF", "\xB0\xA1\xB3\xAA", "\xEA\xB0\x80\xBF"};
  for (const std::string& bytes : refused) EXPECT_FALSE(utf8ToUtf16IfShaped(bytes)) << bytes;
}

// Encoding into a caller's buffer writes only the text's bytes and says how many.
TEST(Utf8, EncodingIntoABuffer) {
  char buffer[64];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  const std::u16string text = u"가나다 long \U0001F600 text";
  const size_t size = utf16ToUtf8Into(text, buffer);
  EXPECT_EQ(std::string_view(buffer, size), utf16ToUtf8(text));
  EXPECT_EQ(buffer[size], 'x');
  EXPECT_EQ(utf16ToUtf8Into(u"", buffer), 0u);
}

}  // namespace
}  // namespace tav
