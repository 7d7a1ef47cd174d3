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
  if (name.empty() || name.size() > kLongest) return false;
  // The names of nearly every tag in subtitles first, without a search.
  const char16_t first = lowerAscii(name[0]);
  if (name.size() == 1)
    return first == u'b' || first == u'i' || first == u'u' || first == u's' || first == u'p' || first == u'a' ||
           first == u'q';
  char16_t lowered[kLongest];
  lowered[0] = first;
  for (size_t k = 1; k < name.size(); ++k) lowered[k] = lowerAscii(name[k]);
  const std::u16string_view key(lowered, name.size());
  using namespace std::string_view_literals;
  if (key == u"br"sv || key == u"font"sv || key == u"sync"sv) return true;
  return std::binary_search(std::begin(kKnownNames), std::end(kKnownNames), key);
}

}  // namespace

size_t MarkupTokens::tagAt(size_t lt) {
  const std::u16string_view m = markup_;
  const size_t n = m.size();
  size_t i = lt + 1;
  const bool closing = i < n && m[i] == u'/';
  if (closing) ++i;
  if (i >= n || !isAsciiLetter(m[i])) {
    if (closing || m.substr(lt, 4) != std::u16string_view(u"<!--", 4)) return 0;
    if (!commentSearched_ || lt + 4 < commentSearchFrom_ || (commentEnd_ != npos && lt + 4 > commentEnd_)) {
      commentSearchFrom_ = lt + 4;
      commentEnd_ = m.find(u"-->", commentSearchFrom_);
      commentSearched_ = true;
    }
    if (commentEnd_ == npos) return 0;
    tag_ = MarkupToken{};
    return commentEnd_ + 3;
  }
  const size_t nameStart = i;
  // Names are letters and digits (h1): most end at the first other unit.
  while (i < n && (isAsciiLetter(m[i]) || isDigit(m[i]))) ++i;
  while (i < n && m[i] != u'>' && m[i] != u'<' && m[i] != u'/' && !isSpace(m[i])) ++i;
  const size_t nameEnd = i;
  const char16_t* const data = m.data();
  const std::u16string_view name(data + nameStart, nameEnd - nameStart);
  if (!isKnownName(name)) return 0;
  // A known tag runs to the next ">", as in HTML, even past a "<"; one search serves every
  // tag before it.
  if (!gtSearched_ || (nextGt_ != npos && nextGt_ < nameEnd)) {
    nextGt_ = findUnit(m, u'>', nameEnd);
    gtSearched_ = true;
  }
  if (nextGt_ == npos) return 0;
  const size_t gt = nextGt_;
  tag_.text = std::u16string_view(data + lt, gt + 1 - lt);
  tag_.name = name;
  tag_.attributes = std::u16string_view(data + nameEnd, gt - nameEnd);
  tag_.kind = closing ? MarkupToken::Kind::Close : MarkupToken::Kind::Open;
  if (!closing && tag_.isTag(u"br")) tag_.kind = MarkupToken::Kind::LineBreak;
  return gt + 1;
}

}  // namespace tav
