#include "writers/smi_writer.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(SmiWriter, Escapes) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"Tom & Jerry", u"Tom &amp; Jerry"}, {u"a<b>c", u"a&lt;b&gt;c"}, {u"\"q\"", u"&quot;q&quot;"},
      {u"it's", u"it's"}, {u"A\nB", u"A<br>B"}, {u"<i>Hi</i>", u"&lt;i&gt;Hi&lt;/i&gt;"}, {u"\n\n", u"<br><br>"},
  };
  for (const auto& c : cases) EXPECT_EQ(toSamiText(c.in), c.out);
}

TEST(SmiWriter, RenderSmi) {
  EXPECT_EQ(renderSmi({}), u"<SAMI>\r\n<BODY>\r\n</BODY>\r\n</SAMI>\r\n");
  CueList cues = {{1500, 9, u"Hello", {}, "ko", {}}, {-20, -1, u"a\nb", {}, "ko", {}}, {-20, 5, u"c", {}, "ko", {}}};
  EXPECT_EQ(renderSmi(cues),
            u"<SAMI>\r\n<BODY>\r\n<SYNC Start=1500><P Class=KRCC>Hello\r\n"
            u"<SYNC Start=0><P Class=KRCC>a<br>b\r\n<SYNC Start=0><P Class=KRCC>c\r\n</BODY>\r\n</SAMI>\r\n");
}

}  // namespace
}  // namespace tav
