#include "readers/text_lines.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tav {
namespace {

// Each line as "content|" with its end as the document wrote it; a line end at the very end
// opens no further line.
std::u16string shown(std::u16string_view document) {
  std::u16string out;
  for (size_t pos = 0; pos < document.size();) {
    const TextLine line = lineAt(document, pos);
    pos = line.next;
    out.append(document.substr(line.start, line.contentEnd - line.start));
    out += u"|";
    out.append(document.substr(line.contentEnd, line.next - line.contentEnd));
  }
  return out;
}

TEST(TextLines, EveryLineEndPlayersKnow) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"a\r\nb\nc\rd", u"a|\r\nb|\nc|\rd|"},
      {u"a\n", u"a|\n"},  // no empty line after the last line end
      {u"\n\n", u"|\n|\n"},
      {u"a\r\r\nb", u"a|\r|\r\nb|"},  // a lone CR, then a pair
      {u"a\n\r", u"a|\n|\r"},         // LF CR is two line ends
      {u"", u""},
  };
  for (const auto& [document, want] : cases) EXPECT_EQ(shown(document), std::u16string(want));
}

TEST(TextLines, FitOrMinusOne) {
  EXPECT_EQ(fitOrMinusOne(0), 0);
  EXPECT_EQ(fitOrMinusOne(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(fitOrMinusOne(int64_t(std::numeric_limits<int32_t>::max()) + 1), -1);
}

}  // namespace
}  // namespace tav
