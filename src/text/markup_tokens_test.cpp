/*
 * Checks how forEachMarkupToken and MarkupTokens split UTF-16 markup into text, opening-tag,
 * closing-tag and line-break tokens. The show helper flattens each token stream into one printable
 * line, and table-driven cases compare that line with the expected one. A "<" becomes a tag only
 * when it starts a known element name and a later ">" closes it; any other "<" stays in the
 * surrounding text. The last test checks that long runs of unclosed openings still come back as a
 * single text token.
 */
#include "text/markup_tokens.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/strings.h"
#include "text/tag_attributes.h"

namespace tav {
namespace {

// The tokens as one line: text in quotes, <name|attributes>, </name>, BR.
std::string show(std::u16string_view markup) {
  std::string out;
  forEachMarkupToken(markup, [&](const MarkupToken& token) {
    if (!out.empty()) out += ' ';
    switch (token.kind) {
      // Text is quoted so that neighbouring text tokens stay distinct: "a<!-- note -->b" shows as
      // "a" "b", two tokens, because the dropped comment splits the text.
      case MarkupToken::Kind::Text: out += '"' + test::narrow(token.text) + '"'; break;
      case MarkupToken::Kind::Open:
        // Attributes appear raw, with any leading white space and a trailing "/". For example,
        // "<b/>" shows as <b|/>.
        out += '<' + test::narrow(token.name) + '|' + test::narrow(token.attributes) + '>';
        break;
      case MarkupToken::Kind::Close: out += "</" + test::narrow(token.name) + '>'; break;
      case MarkupToken::Kind::LineBreak: out += "BR"; break;
    }
  });
  return out;
}

struct TokenCase {
  std::u16string markup;
  std::string tokens;
};

TEST(MarkupTokens, ReadsTagsAndTextByOneRule) {
  const TokenCase cases[] = {
      {u"", ""},
      {u"Hello", "\"Hello\""},
      {u"<i>Hi</i>", "<i|> \"Hi\" </i>"},
      {u"<I>Hi</I >", "<I|> \"Hi\" </I>"},
      {u"a<b>x</b>c", "\"a\" <b|> \"x\" </b> \"c\""},
      {u"<font color=\"#FF0000\" size=3>R</font>", "<font| color=\"#FF0000\" size=3> \"R\" </font>"},
      {u"<FONT\tCOLOR=red>x", "<FONT|\tCOLOR=red> \"x\""},
      {u"<b/>x", "<b|/> \"x\""},
      {u"<p class=KRCC>", "<p| class=KRCC>"},
      {u"<span>x</span>", "<span|> \"x\" </span>"},
      {u"<font face=\"a>b\">x", "<font| face=\"a> \"b\">x\""},                // the first ">" ends a tag
      {u"<font color=red\r\n</BODY>x", "<font| color=red\r\n</BODY> \"x\""},  // even past a "<"
      {u"<i<b>x", "<i|<b> \"x\""},
      {u"a<!-- note -->b", "\"a\" \"b\""},
      {u"<!-- a > b -->c", "\"c\""},
      {u"<!---->x", "\"x\""},
  };
  // Printing the markup names the failing input among the cases.
  for (const TokenCase& c : cases) EXPECT_EQ(show(c.markup), c.tokens) << test::narrow(c.markup);
}

TEST(MarkupTokens, BreakTagWithOrWithoutAttributesIsALineBreak) {
  const TokenCase cases[] = {
      {u"a<br>b", "\"a\" BR \"b\""},     {u"a<BR>b", "\"a\" BR \"b\""},
      {u"a<br/>b", "\"a\" BR \"b\""},    {u"a<br />b", "\"a\" BR \"b\""},
      {u"a<Br\t/ >b", "\"a\" BR \"b\""}, {u"안녕<br clear=all>정말", "\"안녕\" BR \"정말\""},
      {u"a</br>b", "\"a\" </br> \"b\""},  // a closing tag breaks nothing
      {u"a<bra>b", "\"a<bra>b\""},        // no known name
  };
  for (const TokenCase& c : cases) EXPECT_EQ(show(c.markup), c.tokens) << test::narrow(c.markup);
}

// A "<" that opens no tag stays text, with what follows it.
TEST(MarkupTokens, LessThanThatOpensNoTagIsText) {
  const TokenCase cases[] = {
      {u"a < b", "\"a < b\""},
      {u"if a < b and c > d", "\"if a < b and c > d\""},
      {u"<i>if a < b and c > d</i>", "<i|> \"if a < b and c > d\" </i>"},
      {u"I <3 you", "\"I <3 you\""},
      {u"Tom & Jerry <3", "\"Tom & Jerry <3\""},
      {u"<>", "\"<>\""},
      {u"< b>x", "\"< b>x\""},
      {u"</ b>x", "\"</ b>x\""},
      {u"<보세요>", "\"<보세요>\""},
      {u"a <b", "\"a <b\""},          // no ">" after it
      {u"<y>x</y>", "\"<y>x</y>\""},  // no HTML element
      {u"<fontx>x", "\"<fontx>x\""},
      {u"x <y <i>z</i>", "\"x <y \" <i|> \"z\" </i>"},
      {u"<b>x <y <i>z</i></b>", "<b|> \"x <y \" <i|> \"z\" </i> </b>"},
      {u"<<i>>", "\"<\" <i|> \">\""},
      {u"<!-- never closed", "\"<!-- never closed\""},
      {u"<!x>", "\"<!x>\""},
      {u"<?xml?>", "\"<?xml?>\""},
      {u"a &lt;i&gt; b", "\"a &lt;i&gt; b\""},  // entities are text, undecoded
  };
  for (const TokenCase& c : cases) EXPECT_EQ(show(c.markup), c.tokens) << test::narrow(c.markup);
}

TEST(MarkupTokens, NamesMatchInAnyLetterCaseAndAttributesReadByName) {
  MarkupTokens tokens(u"<FoNt COLOR='#00ff00' Size=2>");
  const std::optional<MarkupToken> font = tokens.next();
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->isTag(u"font"));
  EXPECT_FALSE(font->isTag(u"fon"));
  // attributeNamed finds the name in any letter case and drops the quotes, so COLOR='#00ff00'
  // gives #00ff00.
  EXPECT_EQ(test::narrow(attributeNamed(font->attributes, u"color")), "#00ff00");
  EXPECT_EQ(test::narrow(attributeNamed(font->attributes, u"size")), "2");
  // An opening tag's text keeps the whole raw tag, brackets included, in its original letter case.
  EXPECT_EQ(test::narrow(font->text), "<FoNt COLOR='#00ff00' Size=2>");
  EXPECT_FALSE(tokens.next());
  EXPECT_FALSE(MarkupToken{}.isTag(u""));  // text is no tag
}

// Many "<" that open nothing, and comments never closed, are read in linear time.
TEST(MarkupTokens, RegressionUnclosedOpeningsScannedOncePerUnit) {
  // Each piece leaves its "<" unclosed, or its comment unterminated, on every repeat, so none of
  // them ever forms a tag.
  for (std::u16string_view piece : {u"<a ", u"<!--", u"<", u"</x ", u"<b", u"<br"}) {
    const std::u16string markup = test::repeat(piece, 200000);
    size_t tokens = 0, units = 0;
    forEachMarkupToken(markup, [&](const MarkupToken& token) {
      ++tokens;
      units += token.text.size();
    });
    // The whole input must come back as one text token. For "<a " that is 200,000 copies, or
    // 600,000 units, in a single token.
    EXPECT_EQ(tokens, 1u) << test::narrow(piece);
    EXPECT_EQ(units, markup.size()) << test::narrow(piece);
  }
}

}  // namespace
}  // namespace tav
