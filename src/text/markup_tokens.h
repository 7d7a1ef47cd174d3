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

#include "text/strings.h"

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
  bool isTag(std::u16string_view lowerName) const {
    if (kind == Kind::Text || name.size() != lowerName.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if (name[i] != lowerName[i] && (name[i] < u'A' || name[i] > u'Z' || name[i] + 32 != lowerName[i])) return false;
    return true;
  }
  // The same for a literal, its length known without counting.
  template <size_t N>
  bool isTag(const char16_t (&lowerName)[N]) const {
    return isTag(std::u16string_view(lowerName, N - 1));
  }
};

// The tokens of one markup text, in order; views into it (it must outlive them). Text
// tokens are never empty; two may follow each other only around a comment.
class MarkupTokens {
 public:
  explicit MarkupTokens(std::u16string_view markup) : markup_(markup) {}

  // The next token; none after the last. Inline: it is the loop of every markup reader.
  std::optional<MarkupToken> next() {
    if (tagPending_) {
      tagPending_ = false;
      return tag_;
    }
    const std::u16string_view m = markup_;
    while (pos_ < m.size()) {
      const size_t textStart = pos_;
      size_t lt = findUnit(m, u'<', pos_);
      size_t end = 0;
      while (lt != std::u16string_view::npos && (end = tagAt(lt)) == 0) lt = findUnit(m, u'<', lt + 1);
      if (lt == std::u16string_view::npos) {
        pos_ = m.size();
        return MarkupToken{
            MarkupToken::Kind::Text, std::u16string_view(m.data() + textStart, m.size() - textStart), {}, {}};
      }
      pos_ = end;
      const bool comment = tag_.kind == MarkupToken::Kind::Text;
      if (lt > textStart) {
        tagPending_ = !comment;
        return MarkupToken{MarkupToken::Kind::Text, std::u16string_view(m.data() + textStart, lt - textStart), {}, {}};
      }
      if (!comment) return tag_;
    }
    return std::nullopt;
  }

 private:
  std::u16string_view markup_;
  size_t pos_ = 0;
  MarkupToken tag_;          // the last tag found (text: a comment)
  bool tagPending_ = false;  // tag_ is due after the text token just returned
  // The first "-->" at or after commentSearchFrom_ (npos: none): one search serves every
  // "<!--" before it, so that a markup of many unclosed comments stays linear.
  size_t commentSearchFrom_ = 0;
  size_t commentEnd_ = 0;
  bool commentSearched_ = false;
  size_t nextGt_ = 0;  // the first ">" after the last tag's name (npos: none)
  bool gtSearched_ = false;

  // The end of the tag or comment at markup_[lt] == '<', which tag_ then holds; 0 for none.
  size_t tagAt(size_t lt);
};

// Calls visit(const MarkupToken&) for every token of `markup`, in order.
template <typename Visit>
void forEachMarkupToken(std::u16string_view markup, Visit&& visit) {
  MarkupTokens tokens(markup);
  while (std::optional<MarkupToken> token = tokens.next()) visit(*token);
}

}  // namespace tav
