#include "writers/smi_writer.h"

#include <gtest/gtest.h>

#include "text/strings.h"

namespace tav {
namespace {

TEST(SmiWriter, Escapes) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"Tom & Jerry", u"Tom &amp; Jerry"},
      {u"a<b>c", u"a&lt;b&gt;c"},
      {u"\"q\"", u"&quot;q&quot;"},
      {u"it's", u"it's"},
      {u"A\nB", u"A<br>B"},
      {u"<i>Hi</i>", u"&lt;i&gt;Hi&lt;/i&gt;"},
      {u"\n\n", u"<br><br>"},
  };
  for (const auto& c : cases) EXPECT_EQ(toSamiText(c.in), c.out);
}

SubtitleCue cue(int64_t start, int64_t end, const char16_t* text, const char16_t* markup = u"") {
  return {start, end, text, markup, {}, Language::fromCode("ko")};
}

constexpr char16_t kStyleStart[] =
    u"<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
    u"P { margin-left:8pt; margin-right:8pt; margin-bottom:2pt; margin-top:2pt; text-align:center; }\r\n";
constexpr char16_t kStyleEnd[] = u"-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
const std::u16string kHead = std::u16string(u"<SAMI>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n") + kStyleStart +
                             u".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }\r\n" + kStyleEnd;
constexpr char16_t kTail[] = u"</BODY>\r\n</SAMI>\r\n";

std::u16string sync(int64_t start, const char16_t* paragraph) {
  return u"<SYNC Start=" + toDecimal(start) + u"><P Class=KRCC>" + paragraph + u"\r\n";
}

TEST(SmiWriter, RenderSmi) {
  EXPECT_EQ(renderSmi({}), kHead + kTail);
  EXPECT_EQ(renderSmi({cue(1500, 2500, u"Hello")}),
            kHead + u"<SYNC Start=1500><P Class=KRCC>Hello\r\n<SYNC Start=2501><P Class=KRCC>&nbsp;\r\n" + kTail);
}

// SAMI output never cleared a line (it stayed up until the next cue, the last one to the end
// of the film) and wrote two SYNCs at one time for cues sharing a start (the second hid the
// first).
TEST(SmiWriter, ClearingLinesAndSharedStarts) {
  const struct {
    CueList cues;
    std::u16string body;
  } cases[] = {
      // a gap: the line leaves the screen one millisecond after its end
      {{cue(1000, 3000, u"A"), cue(9000, 9500, u"B")},
       sync(1000, u"A") + sync(3001, u"&nbsp;") + sync(9000, u"B") + sync(9501, u"&nbsp;")},
      // the next cue starts at end + 1 (or at the end): no clearing line; an overlap shows both
      {{cue(1000, 2999, u"A"), cue(3000, 4000, u"B"), cue(4000, 5000, u"C"), cue(4500, 6000, u"D")},
       sync(1000, u"A") + sync(3000, u"B") + sync(4000, u"C") + sync(4500, u"C<br>D") + sync(5001, u"D") +
           sync(6001, u"&nbsp;")},
      // shared starts: one SYNC, texts in list order; each leaves at its own end
      {{cue(1000, 2000, u"A"), cue(1000, 4000, u"B\nb"), cue(1000, 3000, u"C"), cue(7000, 8000, u"D")},
       sync(1000, u"A<br>B<br>b<br>C") + sync(2001, u"B<br>b<br>C") + sync(3001, u"B<br>b") + sync(4001, u"&nbsp;") +
           sync(7000, u"D") + sync(8001, u"&nbsp;")},
      // negative starts are written as 0 and share that SYNC; missing ends as the writers' rule
      {{cue(-20, -1, u"a"), cue(0, 5, u"c"), cue(1000, -1, u"e")},
       sync(0, u"a<br>c") + sync(6, u"a") + sync(301, u"&nbsp;") + sync(1000, u"e") + sync(3001, u"&nbsp;")},
  };
  for (const auto& c : cases) EXPECT_EQ(renderSmi(c.cues), kHead + c.body + kTail);
}

TEST(SmiWriter, SubRipMarkup) {
  const struct {
    const char16_t* markup;
    const char16_t* paragraph;
  } cases[] = {
      {u"<i>Hi</i>", u"<i>Hi</i>"},
      {u"<B>A</B> <U class=x>u</U> <S>s</S>", u"<b>A</b> <u>u</u> <s>s</s>"},
      {u"<font face='Arial' x=1 COLOR=\"#ff0000\" size=3>red</font>",
       u"<font color=\"#ff0000\" size=\"3\" face=\"Arial\">red</font>"},
      {u"<font>a</FONT>", u"<font>a</font>"},
      {u"<i>one</i>\ntwo", u"<i>one</i><br>two"},
      {u"a<br/>b<BR>c", u"a<br>b<br>c"},
      {u"{\\an8}<i>top {\\b1}x</i>", u"<i>top x</i>"},
      {u"<i>Tom & Jerry \"q\" a < b > c</i>", u"<i>Tom &amp; Jerry &quot;q&quot; a &lt; b &gt; c</i>"},
      // Entities written in the SubRip text are not escaped twice.
      {u"<i>&amp; &lt;3 &#233;</i>", u"<i>&amp; &lt;3 \u00e9</i>"},
      {u"<span style=x>a</span><ruby>b</ruby><script>c", u"abc"},
      {u"<i>{not an override}</i>", u"<i>{not an override}</i>"},
      {u"<i>{\\open", u"<i>{\\open</i>"},
      {u"<i unclosed", u"&lt;i unclosed"},
      {u"<<i>>", u"&lt;<i>&gt;</i>"},
      // What the cue leaves open is closed at its end, innermost first; a closing tag that
      // closes nothing is left out.
      {u"<b><i>open", u"<b><i>open</i></b>"},
      {u"<strike>s</STRIKE>", u"<s>s</s>"},
      {u"a</i></font>b<i>c</i></i>", u"ab<i>c</i>"},
      {u"<b><i>x</b>y</i>", u"<b><i>x</b>y</i>"},  // crossed tags pass as written
      {u"x <y <i>z</i>", u"x &lt;y <i>z</i>"},
      {u"a<br clear=all>b<!-- c -->", u"a<br>b"},
  };
  for (const auto& c : cases) EXPECT_EQ(srtMarkupToSami(c.markup), c.paragraph) << std::u16string(c.markup).size();
  // A cue with markup writes it; a cue without writes its text as before.
  EXPECT_EQ(renderSmi({cue(0, 100, u"Hi", u"<i>Hi</i>"), cue(0, 100, u"<i>x</i>")}),
            kHead + sync(0, u"<i>Hi</i><br>&lt;i&gt;x&lt;/i&gt;") + sync(101, u"&nbsp;") + kTail);
}

// Overlapping cues were cut short: the next cue's SYNC replaced one still meant to be shown.
// A cue past the 596 hours of a 32-bit millisecond count was dropped; SAMI holds any time.
TEST(SmiWriter, RegressionCuesPast596HoursWereDropped) {
  EXPECT_EQ(renderSmi({cue(1000, 2000, u"A"), cue(3599998000, 3599999999, u"Late")}),
            kHead + sync(1000, u"A") + sync(2001, u"&nbsp;") + sync(3599998000, u"Late") + sync(3600000000, u"&nbsp;") +
                kTail);
  // Times too large to share a sort key with the cue order are ranked first: the same SYNCs.
  constexpr int64_t kHuge = int64_t(1) << 61;
  EXPECT_EQ(renderSmi({cue(kHuge, kHuge + 10, u"B"), cue(5, 8, u"A"), cue(kHuge + 5, kHuge + 20, u"C")}),
            kHead + sync(5, u"A") + sync(9, u"&nbsp;") + sync(kHuge, u"B") + sync(kHuge + 5, u"B<br>C") +
                sync(kHuge + 11, u"C") + sync(kHuge + 21, u"&nbsp;") + kTail);
}

TEST(SmiWriter, OverlappingCuesStayOnScreenForTheirWholeTime) {
  const struct {
    CueList cues;
    std::u16string body;
  } cases[] = {
      {{cue(31500, 50500, u"long"), cue(33500, 35000, u"short")},
       sync(31500, u"long") + sync(33500, u"long<br>short") + sync(35001, u"long") + sync(50501, u"&nbsp;")},
      // a cue ending where a later one starts gives way to it there: no SYNC holds both
      {{cue(0, 1000, u"A"), cue(500, 2000, u"B"), cue(1000, 3000, u"C")},
       sync(0, u"A") + sync(500, u"A<br>B") + sync(1000, u"B<br>C") + sync(2001, u"C") + sync(3001, u"&nbsp;")},
      // list order, not start order, orders the paragraphs of one SYNC
      {{cue(0, 5000, u"A"), cue(1000, 2000, u"B"), cue(1500, 1800, u"C")},
       sync(0, u"A") + sync(1000, u"A<br>B") + sync(1500, u"A<br>B<br>C") + sync(1801, u"A<br>B") + sync(2001, u"A") +
           sync(5001, u"&nbsp;")},
  };
  for (const auto& c : cases) EXPECT_EQ(renderSmi(c.cues), kHead + c.body + kTail);
}

// Every paragraph was labelled Korean, and the document had no HEAD, whatever it held.
TEST(SmiWriter, HeadNamesTitleAndLanguage) {
  const std::u16string english = renderSmi({cue(0, 1000, u"Hi")}, u"movie.en", Language::fromCode("en"));
  EXPECT_EQ(english, std::u16string(u"<SAMI>\r\n<HEAD>\r\n<TITLE>movie.en</TITLE>\r\n") + kStyleStart +
                         u".ENCC { Name:English; lang:en-US; SAMIType:CC; }\r\n" + kStyleEnd +
                         u"<SYNC Start=0><P Class=ENCC>Hi\r\n<SYNC Start=1001><P Class=ENCC>&nbsp;\r\n" + kTail);
  const struct {
    std::string_view language;
    const char16_t* rule;
  } cases[] = {
      {"ko", u".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }"},
      {"ja", u".JPCC { Name:Japanese; lang:ja-JP; SAMIType:CC; }"},
      {"jp", u".JPCC { Name:Japanese; lang:ja-JP; SAMIType:CC; }"},
      {"und", u".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }"},
      {"", u".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }"},
      {"fr", u".FRCC { Name:French; lang:fr-FR; SAMIType:CC; }"},
      {"xq", u".XQCC { Name:xq; lang:xq; SAMIType:CC; }"},
  };
  for (const auto& c : cases) {
    const std::u16string document = renderSmi({cue(0, 1000, u"x")}, u"a&b", Language::fromCode(c.language));
    EXPECT_NE(document.find(c.rule), std::u16string::npos) << c.language;
    EXPECT_NE(document.find(u"<TITLE>a&amp;b</TITLE>"), std::u16string::npos);
    const std::u16string className = samiClassFor(Language::fromCode(c.language)).className;
    EXPECT_NE(document.find(u"<P Class=" + className + u">x\r\n"), std::u16string::npos) << c.language;
  }
}

}  // namespace
}  // namespace tav
