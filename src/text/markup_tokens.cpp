#include "text/markup_tokens.h"

#include <algorithm>
#include <iterator>

#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The element names of the HTML that SAMI paragraphs are written in (SubRip's b, i, u, s and
// font among them), lower-case and sorted.
constexpr std::u16string_view kKnownNames[] = {
    u"a",      u"abbr",   u"acronym", u"address", u"b",    u"big",  u"blockquote", u"body",   u"br",    u"center",
    u"cite",   u"code",   u"dd",      u"del",     u"dfn",  u"div",  u"dl",         u"dt",     u"em",    u"font",
    u"h1",     u"h2",     u"h3",      u"h4",      u"h5",   u"h6",   u"head",       u"hr",     u"html",  u"i",
    u"img",    u"ins",    u"kbd",     u"li",      u"link", u"meta", u"nobr",       u"ol",     u"p",     u"pre",
    u"q",      u"rp",     u"rt",      u"ruby",    u"s",    u"sami", u"samp",       u"script", u"small", u"span",
    u"strike", u"strong", u"style",   u"sub",     u"sup",  u"sync", u"table",      u"td",     u"th",    u"title",
    u"tr",     u"tt",     u"u",       u"ul",      u"var",  u"wbr",
};

bool isKnownName(std::u16string_view name) {
  constexpr size_t kLongest = 10;  // "blockquote"
  if (name.size() > kLongest) return false;
  char16_t lowered[kLongest];
  for (size_t k = 0; k < name.size(); ++k) lowered[k] = lowerAscii(name[k]);
  return std::binary_search(std::begin(kKnownNames), std::end(kKnownNames), std::u16string_view(lowered, name.size()));
}

}  // namespace

bool MarkupToken::isTag(std::u16string_view lowerName) const {
  if (kind == Kind::Text || name.size() != lowerName.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (lowerAscii(name[i]) != lowerName[i]) return false;
  return true;
}

std::optional<MarkupTokens::TagAt> MarkupTokens::tagAt(size_t lt) {
  const std::u16string_view m = markup_;
  const size_t n = m.size();
  size_t i = lt + 1;
  const bool closing = i < n && m[i] == u'/';
  if (closing) ++i;
  if (i >= n || !isAsciiLetter(m[i])) {
    if (closing || m.substr(lt, 4) != u"<!--") return std::nullopt;
    if (!commentSearched_ || lt + 4 < commentSearchFrom_ || (commentEnd_ != npos && lt + 4 > commentEnd_)) {
      commentSearchFrom_ = lt + 4;
      commentEnd_ = m.find(u"-->", commentSearchFrom_);
      commentSearched_ = true;
    }
    if (commentEnd_ == npos) return std::nullopt;
    return TagAt{std::nullopt, commentEnd_ + 3};
  }
  const size_t nameStart = i;
  while (i < n && m[i] != u'>' && m[i] != u'<' && m[i] != u'/' && !isSpace(m[i])) ++i;
  const size_t nameEnd = i;
  if (!isKnownName(m.substr(nameStart, nameEnd - nameStart))) return std::nullopt;
  // A known tag runs to the next ">", as in HTML, even past a "<"; one search serves every
  // tag before it.
  if (!gtSearched_ || (nextGt_ != npos && nextGt_ < nameEnd)) {
    nextGt_ = findUnit(m, u'>', nameEnd);
    gtSearched_ = true;
  }
  if (nextGt_ == npos) return std::nullopt;
  i = nextGt_;
  MarkupToken token;
  token.text = m.substr(lt, i + 1 - lt);
  token.name = m.substr(nameStart, nameEnd - nameStart);
  token.attributes = m.substr(nameEnd, i - nameEnd);
  token.kind = closing ? MarkupToken::Kind::Close : MarkupToken::Kind::Open;
  if (!closing && token.isTag(u"br")) token.kind = MarkupToken::Kind::LineBreak;
  return TagAt{token, i + 1};
}

std::optional<MarkupToken> MarkupTokens::next() {
  if (pendingTag_) {
    std::optional<MarkupToken> tag = pendingTag_;
    pendingTag_.reset();
    return tag;
  }
  const std::u16string_view m = markup_;
  while (pos_ < m.size()) {
    const size_t textStart = pos_;
    for (size_t lt = findUnit(m, u'<', pos_); lt != npos; lt = findUnit(m, u'<', lt + 1)) {
      std::optional<TagAt> found = tagAt(lt);
      if (!found) continue;
      pos_ = found->end;
      if (lt > textStart) {
        pendingTag_ = found->token;
        return MarkupToken{MarkupToken::Kind::Text, m.substr(textStart, lt - textStart), {}, {}};
      }
      if (found->token) return found->token;
      break;  // a comment right at the start: look again after it
    }
    if (pos_ != textStart) continue;
    pos_ = m.size();
    return MarkupToken{MarkupToken::Kind::Text, m.substr(textStart), {}, {}};
  }
  return std::nullopt;
}

}  // namespace tav
