#include "readers/sami_plain_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "text/regex.h"
#include "text/strings.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;
using test::repeat;

TEST(DecodeEntities, Table) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"Tom &amp; Jerry", u"Tom & Jerry"},
      {u"&nbsp;&lt;&gt;&quot;&#39;", u" <>\"'"},
      {u"&amp;lt;", u"<"},       // a later pair decodes what an earlier one produced
      {u"&amp;amp;", u"&amp;"},  // but each pair resumes after its replacement
      {u"&amp;#65;", u"A"},      // numeric references come last
      {u"&#65;&#66;", u"AB"},
      {u"&#x41;", u"&#x41;"},            // no hexadecimal references
      {u"&NBSP;&Amp;", u"&NBSP;&Amp;"},  // names are case-sensitive
      {u"&#;&#65", u"&#;&#65"},
      {u"&#0065;", u"A"},
      {u"&#128512;", u"\U0001F600"},  // above U+FFFF: a surrogate pair
      {u"&#65536;&#1114111;", u"\U00010000\U0010FFFF"},
      {u"&#1114112;", u"\uFFFD"},     // beyond Unicode
      {u"&#2147483648;", u"\uFFFD"},  // beyond 32 bits
      {u"&#99999999999999999999999999999999999999;x", u"\uFFFDx"},
      {u"", u""},
  };
  for (const auto& [input, want] : cases) EXPECT_EQ(narrow(decodeEntities(input)), narrow(want)) << narrow(input);
}

// A reference to NUL wrote a NUL into the output, and decimal surrogates merged into a pair.
TEST(DecodeEntities, NulSurrogatesAndControlsBecomeReplacementCharacters) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"a&#0;b", u"a\uFFFDb"},
      {u"&#00;", u"\uFFFD"},
      {u"&#55296;&#56320;", u"\uFFFD\uFFFD"},  // D800 DC00: no U+10000 from halves
      {u"&#57343;", u"\uFFFD"},                // DFFF
      {u"&#1;&#8;&#11;&#13;&#27;&#31;", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {u"&#9;&#10;", u"\t\n"},  // tab and line feed stay
      {u"&#32;&#127;&#55295;&#57344;", u" \u007F\uD7FF\uE000"},
      {u"&#xD800;&#x0;", u"&#xD800;&#x0;"},  // hexadecimal forms stay text
  };
  for (const auto& [input, want] : cases) EXPECT_EQ(decodeEntities(input), std::u16string(want)) << narrow(input);
}

TEST(MarkupToPlainText, Table) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"Hello<br>World", u"Hello\nWorld"},
      {u"<br><br>Hi<br>", u"Hi"},
      {u"a<BR/>b<br />c<Br\t/>d", u"a\nb\nc\nd"},
      {u"<font color=red>  Hi  </font>", u"Hi"},
      {u"&nbsp;&nbsp;Hi", u"Hi"},
      {u"5 < 6", u"5 < 6"},
      {u"a <b> c", u"a  c"},
      {u"&lt;i&gt;x", u"<i>x"},  // tags go before entities are decoded
      {u"line one\r\n\r\n  line two  ", u"line one\nline two"},
      {u"&nbsp;", u""},
      {u"<p>\t</p>", u""},
      {u"", u""},
      {u"<unclosed", u"<unclosed"},
      {u"안녕<br clear=all>정말", u"안녕\n정말"},  // a line break tag with attributes
      {u"a<BR\nclear=all>b", u"a\nb"},
      {u"a < b and c > d", u"a < b and c > d"},  // a "<" that opens no tag is text
      {u"<b>x <y <i>z</i></b>", u"x <y z"},
      {u"a<y>b", u"a<y>b"},  // no HTML element
      {u"a<font color=red\r\n</P>b", u"ab"},
      {u"I <3 you", u"I <3 you"},
      {u"<보세요>", u"<보세요>"},
      {u"a<!-- a > b -->b", u"ab"},
      {u"<>x<>", u"<>x<>"},
  };
  for (const auto& [input, want] : cases) EXPECT_EQ(narrow(markupToPlainText(input)), narrow(want)) << narrow(input);
}

// Megabytes of broken markup: unclosed tags, references with absurdly many digits.
TEST(MarkupToPlainText, HugeBrokenMarkup) {
  const std::u16string tags = repeat(u"<a", 500000) + repeat(u"<br ", 200000);
  EXPECT_EQ(markupToPlainText(tags).size(), tags.size() - 1);  // the trailing space is trimmed

  const std::u16string digits = u"&#" + repeat(u"9", 2000000) + u";";
  EXPECT_EQ(decodeEntities(digits), u"\uFFFD");

  const std::u16string openRefs = repeat(u"&#1", 1000000);
  EXPECT_EQ(decodeEntities(openRefs), openRefs);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Each named reference replaced over the previous result, one name after the other.
std::u16string namedReferencesOneByOne(std::u16string text) {
  for (const auto& [from, to] : {std::pair<std::u16string_view, std::u16string_view>{u"&nbsp;", u" "},
                                 {u"&amp;", u"&"},
                                 {u"&lt;", u"<"},
                                 {u"&gt;", u">"},
                                 {u"&quot;", u"\""},
                                 {u"&#39;", u"'"}}) {
    std::u16string out;
    size_t copied = 0;
    for (size_t pos = text.find(from); pos != std::u16string::npos; pos = text.find(from, copied)) {
      out.append(text, copied, pos - copied);
      out.append(to);
      copied = pos + from.size();
    }
    out.append(text, copied, std::u16string::npos);
    text = out;
  }
  return text;
}

// The tag rule as one pattern, applied literally: at each "<" from left to right, a line
// break tag (a "\n"), a comment or another tag (nothing), tags named by the HTML elements
// that the random markup's letters can spell; a "<" that opens none is text.
std::u16string withoutTagsByPattern(std::u16string_view markup) {
  static const Regex tag(u"(<br(?=[\\s/<>])[^>]*>)|<!--[\\s\\S]*?-->|</?(?:a|abbr|b|br|i)(?=[\\s/<>])[^>]*>",
                         Regex::kIgnoreCase);
  std::u16string out;
  size_t copied = 0;
  tag.forEach(markup, [&](const RegexMatch& m) {
    out.append(markup.substr(copied, m.position() - copied));
    if (m.matched(1)) out.push_back(u'\n');
    copied = m.end();
  });
  out.append(markup.substr(copied));
  return out;
}

// The rules the hand-written scans stand for, as patterns applied literally.
std::u16string referencePlainText(std::u16string_view markup) {
  static const Regex numeric(u"&#(\\d+);");
  const std::u16string text = namedReferencesOneByOne(withoutTagsByPattern(markup));
  std::u16string out;
  size_t copied = 0;
  numeric.forEach(text, [&](const RegexMatch& m) {
    out.append(text, copied, m.position() - copied);
    const int32_t value = parseDigits32(m.str(text, 1)).value_or(INT32_MAX);
    if (value <= 0xFFFF) {
      // NUL, C0 controls other than tab and line feed, and surrogates never reach the text.
      const bool replaced = (value < 0x20 && value != 0x09 && value != 0x0A) || (value >= 0xD800 && value <= 0xDFFF);
      out.push_back(replaced ? u'\uFFFD' : char16_t(value));
    } else {
      out.append(decodeEntities(m.str(text)));  // the wide cases are pinned by the table above
    }
    copied = m.end();
  });
  out.append(text, copied, std::u16string::npos);
  return normalizeLines(out);
}

TEST(MarkupToPlainText, ScansAgreeWithThePatternsOnRandomMarkup) {
  const std::u16string_view alphabet = u"<>bBrR /&#1;a\n\u3000!-<i>";
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::u16string markup;
    const size_t length = random() % 24;
    for (size_t i = 0; i < length; ++i) markup.push_back(alphabet[random() % alphabet.size()]);
    ASSERT_EQ(narrow(markupToPlainText(markup)), narrow(referencePlainText(markup))) << narrow(markup);
  }
}

// The passes the one-pass decoding stands for: each named reference over the previous
// result, then the decimal ones left to right.
std::u16string referenceEntities(std::u16string_view input) {
  const std::u16string text = namedReferencesOneByOne(std::u16string(input));
  static const Regex numeric(u"&#(\\d+);");
  std::u16string out;
  size_t copied = 0;
  numeric.forEach(text, [&](const RegexMatch& m) {
    out.append(text, copied, m.position() - copied);
    out.append(decodeEntities(m.str(text)));  // one reference alone: pinned by the tables above
    copied = m.end();
  });
  out.append(text, copied, std::u16string::npos);
  return out;
}

TEST(DecodeEntities, OnePassAgreesWithThePassesOnRandomText) {
  const std::u16string_view pieces[] = {u"&", u"amp;", u"lt;", u"gt;", u"nbsp;", u"quot;", u"#39;",
                                        u"#", u"6",    u"5",   u";",   u"a",     u"<",     u" "};
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text;
    const size_t length = random() % 12;
    for (size_t i = 0; i < length; ++i) text.append(pieces[random() % std::size(pieces)]);
    ASSERT_EQ(narrow(decodeEntities(text)), narrow(referenceEntities(text))) << narrow(text);
  }
}

}  // namespace
}  // namespace tav
