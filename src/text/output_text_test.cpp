#include "text/output_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/utf8.h"
#include "test_support/allocation_count.h"

namespace tav {
namespace {

constexpr size_t kPiece = 16 << 10;  // the unit count the UTF-8 form encodes at a time

// The UTF-8 form gives what encoding the whole text at once gives, however the text comes
// in pieces: pairs split between two appends or across an encoding boundary stay one
// character, lone surrogates stay what they were.
TEST(OutputText, Utf8FormEncodesAsTheWholeTextWould) {
  const std::u16string pair = u"\U0001F600";
  std::vector<std::vector<std::u16string>> cases = {
      {u"plain ASCII", u"\uAC00\uB098", u"\r\n"},
      {pair.substr(0, 1), pair.substr(1), u"x"},  // a pair split between appends
      {u"lone \xD800", u" and \xDC00", u" and a last high \xD83D"},
      {std::u16string(kPiece - 1, u'a') + pair, u"b"},  // a pair across the first boundary
      {std::u16string(kPiece - 1, u'a'), pair, u"b"},
      {std::u16string(3 * kPiece + 5, u'\uAC00') + pair + std::u16string(kPiece, u'z')},
      {},
  };
  // The same texts a unit at a time.
  std::u16string joined;
  for (const auto& pieces : cases)
    for (const std::u16string& piece : pieces) joined += piece;
  for (const auto& pieces : cases) {
    std::u16string whole;
    OutputText out(OutputText::Form::Utf8), kept;
    for (const std::u16string& piece : pieces) {
      whole += piece;
      out += piece;
      kept.append(piece.data(), piece.size());
    }
    EXPECT_EQ(out.takeUtf8(), utf16ToUtf8(whole)) << whole.size();
    EXPECT_EQ(kept.takeUtf16(), whole);
  }
  OutputText units(OutputText::Form::Utf8), kept;
  for (char16_t c : joined) {
    units.push_back(c);
    kept += c;
  }
  EXPECT_EQ(units.takeUtf8(), utf16ToUtf8(joined));
  EXPECT_EQ(kept.takeUtf8(), utf16ToUtf8(joined));
}

// A document that is most of a large input is held once in UTF-8 (in the storage reserved,
// one and a half bytes a unit) and never whole in UTF-16, nor at three bytes a unit.
TEST(OutputText, HugeAppendHoldsTheUtf8Alone) {
  const std::u16string text(4u << 20, u'a');
  std::string utf8;
  size_t bytes = 0;
  {
    const test::AllocationCount count;
    OutputText out(OutputText::Form::Utf8);
    out.reserve(text.size() + 6);
    out += u"head\r\n";
    out += text;
    utf8 = out.takeUtf8();
    bytes = count.bytes();
  }
  EXPECT_EQ(utf8.size(), text.size() + 6);
  EXPECT_LE(bytes, (text.size() + 6) * 3 / 2 + 3 * kPiece * sizeof(char16_t));
}

}  // namespace
}  // namespace tav
