// A cue's markup (SAMI paragraphs, SubRip tags) read as text and tags, by one rule for every
// reader and writer, so that a cue shows the same words whatever the target.
//
// A tag is "<" or "</" and the name of an HTML element (SAMI is HTML; SubRip's b, i, u, s and
// font are among them), in any letter case, then anything up to the next ">", as HTML reads
// it: the name runs to white space, "/", "<" or ">", the attributes from there to the ">". An
// opening "br" tag (with attributes or "/" or without) is a line break. An HTML comment,
// "<!--" up to the next "-->", is no text and no tag: it is left out. Every other "<" is text
// ("a < b", "<3", "<>", "< b>", "<y>", "<y <i>", "<b" without a later ">"), and so is
// everything between tags, entities undecoded. Thread-safe; linear in the markup; no
// allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tav {

struct MarkupToken {
  enum class Kind : uint8_t { Text, Open, Close, LineBreak };
  Kind kind = Kind::Text;
  // Text: the text as written. A tag: the whole tag, "<" to ">".
  std::u16string_view text;
  // A tag's name as written ("FONT"); empty for text.
  std::u16string_view name;
  // What follows the name up to the ">" (" color=red", "/"), for attributeNamed.
  std::u16string_view attributes;

  // True for a tag called `lowerName` (lower-case ASCII), in any letter case.
  bool isTag(std::u16string_view lowerName) const;
};

// The tokens of one markup text, in order; views into it (it must outlive them). Text
// tokens are never empty; two may follow each other only around a comment.
class MarkupTokens {
 public:
  explicit MarkupTokens(std::u16string_view markup) : markup_(markup) {}

  // The next token; none after the last.
  std::optional<MarkupToken> next();

 private:
  std::u16string_view markup_;
  size_t pos_ = 0;
  std::optional<MarkupToken> pendingTag_;  // found after a text token that came first
  // The first "-->" at or after commentSearchFrom_ (npos: none): one search serves every
  // "<!--" before it, so that a markup of many unclosed comments stays linear.
  size_t commentSearchFrom_ = 0;
  size_t commentEnd_ = 0;
  bool commentSearched_ = false;
  size_t nextGt_ = 0;  // the first ">" after the last tag's name (npos: none)
  bool gtSearched_ = false;

  // The tag or comment at markup_[lt] == '<': its token and end; a comment has no token.
  struct TagAt {
    std::optional<MarkupToken> token;
    size_t end = 0;
  };
  std::optional<TagAt> tagAt(size_t lt);
};

// Calls visit(const MarkupToken&) for every token of `markup`, in order.
template <typename Visit>
void forEachMarkupToken(std::u16string_view markup, Visit&& visit) {
  MarkupTokens tokens(markup);
  while (std::optional<MarkupToken> token = tokens.next()) visit(*token);
}

}  // namespace tav
