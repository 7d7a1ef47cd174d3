/*
 * Converts subtitle text between styled spans and the ASS and SubRip forms. spansOfAssText splits
 * ASS text into plain runs and {...} override blocks; an AssScan applies each block to a running
 * style and merges runs of equal style into one span. normalizeSpanLines trims and joins the lines
 * of the spans while keeping each character's style. spansToSubRipTags writes spans back as nested
 * SubRip tags, escaping text with entities or, in the shown form, breaking up each '<' that could
 * read as a tag with a word joiner.
 */
#include "text/styled_text.h"

#include <algorithm>
#include <cstdint>

#include "text/strings.h"

namespace tav {
namespace {

// The tags SubRip shows, in the order they are opened.
enum class Tag { Font, Bold, Italic, Underline, StrikeOut };

// Whether an open tag still applies to the next span; a font tag stays only while the span's
// colour equals the one it was opened with.
bool holds(Tag tag, const SpanStyle& style, std::u16string_view openColour) {
  switch (tag) {
    case Tag::Font: return !style.colour.empty() && style.colour == openColour;
    case Tag::Bold: return style.bold;
    case Tag::Italic: return style.italic;
    case Tag::Underline: return style.underline;
    case Tag::StrikeOut: return style.strikeOut;
  }
  return false;
}

std::u16string_view closingTag(Tag tag) {
  switch (tag) {
    case Tag::Font: return u"</font>";
    case Tag::Bold: return u"</b>";
    case Tag::Italic: return u"</i>";
    case Tag::Underline: return u"</u>";
    case Tag::StrikeOut: return u"</s>";
  }
  return {};
}

// True when the "<" at text[lt] may start a tag for a SubRip player: an optional "/", a
// letter, digit or "_", and a ">" somewhere after (before `lastGt`, the last ">" of the text).
bool tagLikeAt(std::u16string_view text, size_t lt, size_t lastGt) {
  // Example: in 'a <b> c' the '<' at 2 is followed by 'b' at 3 and the last '>' at 4 lies after
  // it, so it is tag-like; '< b' and any '<' after the last '>' are not.
  size_t i = lt + 1;
  if (i < text.size() && text[i] == u'/') ++i;
  if (i >= text.size()) return false;
  const char16_t c = text[i];
  const bool nameStart = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || isDigit(c) || c == u'_';
  return nameStart && lastGt != std::u16string_view::npos && lastGt > i;
}

// Written after each tag-like '<' so that the '<' is no longer followed by a tag name; it has no
// width.
constexpr char16_t kWordJoiner = u'\u2060';

bool allDigits(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return isDigit(c); });
}

// The value of a run of digits, held at a cap far above any meaningful value.
int64_t digitsValue(std::u16string_view digits) {
  int64_t value = 0;
  // The cap of one million stops value * 10 from growing without bound on very long digit runs.
  for (char16_t c : digits) value = std::min<int64_t>(value * 10 + (c - u'0'), 1000000);
  return value;
}

// State of one scan of an ASS line: the line style to fall back to, the current style, whether \p
// drawing mode hides text, and the spans made so far; lineStyle is a reference, so the style
// passed to spansOfAssText must outlive the scan.
struct AssScan {
  const SpanStyle& lineStyle;
  bool whiteIsLineColour;
  SpanStyle style;
  bool drawing = false;
  StyledText out;

  void text(std::u16string_view piece) {
    // Text in drawing mode is drawing commands and is dropped; a new span starts only when the
    // style changed since the last piece.
    if (drawing || piece.empty()) return;
    if (out.empty() || !(out.back().style == style)) out.push_back({{}, style});
    appendAssEscapesDecoded(out.back().text, piece);
  }

  // An empty argument restores the line's value; otherwise 1 is on, 0 off, and values from onFrom
  // up are on, so \b700 is bold, \b400 is not and \b1 is, while for the other flags onFrom is 1
  // and any nonzero value turns them on.
  void flag(bool& value, bool lineValue, std::u16string_view digits, int64_t onFrom) {
    if (digits.empty()) {
      value = lineValue;
      return;
    }
    const int64_t n = digitsValue(digits);
    value = n == 1 || (n != 0 && n >= onFrom);
  }

  void colour(std::u16string_view value) {
    // An empty \c and, when whiteIsLineColour is set, pure white both reset to the line colour; a
    // value that does not parse leaves the colour as it was.
    if (value.empty() || (whiteIsLineColour && value == u"&H00FFFFFF&")) {
      style.colour = lineStyle.colour;
      return;
    }
    std::u16string parsed = colourOfAssValue(value);
    if (!parsed.empty()) style.colour = std::move(parsed);
  }

  void tag(std::u16string_view t) {
    if (t.empty()) return;
    const std::u16string_view rest = t.substr(1);
    // \1c is tested before \c, and \c must be followed by nothing, '&' or 'H'/'h' so that other
    // tags beginning with c are not taken for colours.
    if (t.starts_with(u"1c")) {
      colour(t.substr(2));
    } else if (t[0] == u'c' && (rest.empty() || rest[0] == u'&' || rest[0] == u'H' || rest[0] == u'h')) {
      colour(rest);
    } else if (t[0] == u'r') {
      style = lineStyle;
    } else if (!allDigits(rest)) {
      return;  // \bord, \shad, \iclip, \pos, ...
    } else if (t[0] == u'b') {
      flag(style.bold, lineStyle.bold, rest, 600);
    } else if (t[0] == u'i') {
      flag(style.italic, lineStyle.italic, rest, 1);
    } else if (t[0] == u'u') {
      flag(style.underline, lineStyle.underline, rest, 1);
    } else if (t[0] == u's') {
      flag(style.strikeOut, lineStyle.strikeOut, rest, 1);
    } else if (t[0] == u'p' && !rest.empty()) {
      drawing = digitsValue(rest) != 0;
    }
  }

  // The tags of one block's content, each from a backslash to the next one; a parenthesised
  // argument (\t(...), \clip(...)) belongs to its tag, backslashes inside it included.
  void block(std::u16string_view content) {
    size_t i = content.find(u'\\');
    while (i != std::u16string_view::npos) {
      size_t end = i + 1;
      while (end < content.size() && content[end] != u'\\' && content[end] != u'(') ++end;
      const std::u16string_view name = trimView(content.substr(i + 1, end - i - 1));
      // Parenthesised tags are skipped whole and never applied; depth counting finds the matching
      // ')' so a backslash inside \t(...) starts no tag, and without one end reaches the content's
      // end and the scan stops.
      if (end < content.size() && content[end] == u'(') {
        int depth = 0;
        for (; end < content.size(); ++end) {
          if (content[end] == u'(') ++depth;
          else if (content[end] == u')' && --depth == 0) break;
        }
        if (end < content.size()) ++end;
      } else {
        tag(name);
      }
      i = content.find(u'\\', end);
    }
  }
};

}  // namespace

// Reads '&H' and hex digits as one number in BBGGRR order and writes '#RRGGBB': '&H0000FF&' gives
// red 0xFF and so '#FF0000'. Only the low 24 bits are used, so an alpha byte as in '&H80FFFFFF' is
// dropped, and more than eight digits shift the earlier ones out.
std::u16string colourOfAssValue(std::u16string_view value) {
  size_t i = 0;
  while (i < value.size() && value[i] == u'&') ++i;
  if (i < value.size() && (value[i] == u'H' || value[i] == u'h')) ++i;
  uint32_t number = 0;
  size_t digits = 0;
  for (; i < value.size() && hexDigitValue(value[i]) >= 0; ++i, ++digits)
    number = (number << 4) | uint32_t(hexDigitValue(value[i]));
  // No hex digit at all gives an empty string, which AssScan::colour takes as no colour.
  if (digits == 0) return {};
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out = u"#";
  for (int shift : {0, 8, 16}) {  // red, green, blue from "BBGGRR"
    const uint32_t part = (number >> shift) & 0xFF;
    out.push_back(kHex[part >> 4]);
    out.push_back(kHex[part & 0xF]);
  }
  return out;
}

StyledText spansOfAssText(std::u16string_view text, const SpanStyle& lineStyle, bool whiteIsLineColour) {
  AssScan scan{lineStyle, whiteIsLineColour, lineStyle, false, {}};
  size_t pos = 0;
  while (pos < text.size()) {
    // "\{" is a brace shown, not a block.
    size_t open = text.find(u'{', pos);
    while (open != std::u16string_view::npos && open > 0 && text[open - 1] == u'\\') open = text.find(u'{', open + 1);
    const size_t close = open == std::u16string_view::npos ? open : text.find(u'}', open + 1);
    // An opening brace without a closing one leaves the rest as plain text, braces included.
    if (close == std::u16string_view::npos) break;  // no block is left: the rest is text
    scan.text(text.substr(pos, open - pos));
    scan.block(text.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
  scan.text(text.substr(std::min(pos, text.size())));
  return std::move(scan.out);
}

// Concatenates all span text, walks the lines of that text and maps each trimmed line back to its
// spans through the running ends, so a line crossing span borders keeps each part's style; spans
// with empty text vanish.
void normalizeSpanLines(StyledText& spans) {
  std::u16string all;
  std::vector<size_t> ends;  // where the text of each span ends in `all`
  ends.reserve(spans.size());
  for (const StyledSpan& span : spans) {
    all += span.text;
    ends.push_back(all.size());
  }
  StyledText out;
  auto put = [&](std::u16string_view text, const SpanStyle& style) {
    if (out.empty() || !(out.back().style == style)) out.push_back({{}, style});
    out.back().text.append(text);
  };
  // The span a code unit of `all` comes from; asked in increasing order of positions.
  size_t owner = 0;
  auto ownerOf = [&](size_t pos) {
    while (ends[owner] <= pos) ++owner;
    return owner;
  };
  const std::u16string_view text = all;
  size_t lineStart = 0;
  // The loop runs through lineStart == size so the line after the last LF is handled; findUnit's
  // npos is clamped to the end.
  while (lineStart <= text.size()) {
    size_t lineEnd = std::min(findUnit(text, u'\n', lineStart), text.size());
    size_t first = lineStart, last = lineEnd;
    while (first < last && isSpace(text[first])) ++first;
    while (last > first && isSpace(text[last - 1])) --last;
    if (first < last) {
      if (!out.empty()) {
        // The break keeps only what both lines share, so that a style ending with its line
        // closes before the break.
        const SpanStyle& before = out.back().style;
        const SpanStyle& after = spans[ownerOf(first)].style;
        SpanStyle shared;
        shared.bold = before.bold && after.bold;
        shared.italic = before.italic && after.italic;
        shared.underline = before.underline && after.underline;
        shared.strikeOut = before.strikeOut && after.strikeOut;
        // Example: an italic line followed by a plain one gets a plain break, so the italic tag
        // closes before the LF.
        if (before.colour == after.colour) shared.colour = before.colour;
        put(u"\n", shared);
      }
      // The line's runs, one per span it crosses.
      for (size_t i = first; i < last;) {
        const size_t k = ownerOf(i);
        // A run ends at the line's last kept character or at its span's end, whichever comes
        // first.
        const size_t runEnd = std::min(last, ends[k]);
        put(text.substr(i, runEnd - i), spans[k].style);
        i = runEnd;
      }
    }
    lineStart = lineEnd + 1;
  }
  spans = std::move(out);
}

// Decodes \N and \n to LF, \h to a no-break space and \{ and \} to the brace; every other
// backslash, a trailing one included, stays as it is.
void appendAssEscapesDecoded(std::u16string& out, std::u16string_view text) {
  size_t copied = 0;
  for (size_t slash = text.find(u'\\'); slash != std::u16string_view::npos; slash = text.find(u'\\', slash + 1)) {
    const char16_t next = slash + 1 < text.size() ? text[slash + 1] : u'\0';
    if (next != u'N' && next != u'n' && next != u'h' && next != u'{' && next != u'}') continue;
    out.append(text.substr(copied, slash - copied));
    out.push_back(next == u'h' ? u'\u00A0' : next == u'{' || next == u'}' ? next : u'\n');
    copied = slash + 2;
    ++slash;
  }
  out.append(text.substr(copied));
}

// Copies text up to and including each tag-like '<' and then a word joiner, so 'a <i>' becomes 'a
// <', U+2060, 'i>'; a '<' that cannot start a tag, such as '< 3', is kept unchanged.
void appendShownSubRipText(std::u16string& out, std::u16string_view text) {
  size_t copied = 0;
  const size_t lastGt = text.rfind(u'>');
  for (size_t lt = findUnit(text, u'<'); lt != std::u16string_view::npos; lt = findUnit(text, u'<', lt + 1)) {
    if (!tagLikeAt(text, lt, lastGt)) continue;
    out.append(text.substr(copied, lt + 1 - copied));
    out.push_back(kWordJoiner);
    copied = lt + 1;
  }
  out.append(text.substr(copied));
}

// Whether appendShownSubRipText would add anything, by the same test and without building the
// text.
bool needsShownSubRipText(std::u16string_view text) {
  const size_t lastGt = text.rfind(u'>');
  for (size_t lt = findUnit(text, u'<'); lt != std::u16string_view::npos; lt = findUnit(text, u'<', lt + 1))
    if (tagLikeAt(text, lt, lastGt)) return true;
  return false;
}

bool hasStyling(const StyledText& spans) {
  return std::any_of(spans.begin(), spans.end(), [](const StyledSpan& span) { return !span.style.isPlain(); });
}

std::u16string spansToSubRipTags(const StyledText& spans, SubRipText form) {
  std::u16string out;
  // Closing from the back of this list keeps the tags nested; openColour is the colour the open
  // font tag was written with.
  std::vector<Tag> open;  // outermost first
  std::u16string openColour;
  auto isOpen = [&](Tag tag) { return std::find(open.begin(), open.end(), tag) != open.end(); };
  for (const StyledSpan& span : spans) {
    if (span.text.empty()) continue;
    size_t keep = 0;
    while (keep < open.size() && holds(open[keep], span.style, openColour)) ++keep;
    for (; open.size() > keep; open.pop_back()) out += closingTag(open.back());
    // A colour change already closed the font tag through holds, so a new font tag opens here with
    // the new colour.
    if (!span.style.colour.empty() && !isOpen(Tag::Font)) {
      out += u"<font color=\"";
      out += span.style.colour;
      out += u"\">";
      openColour = span.style.colour;
      open.push_back(Tag::Font);
    }
    const std::pair<bool, Tag> flags[] = {{span.style.bold, Tag::Bold},
                                          {span.style.italic, Tag::Italic},
                                          {span.style.underline, Tag::Underline},
                                          {span.style.strikeOut, Tag::StrikeOut}};
    for (const auto& [on, tag] : flags) {
      if (!on || isOpen(tag)) continue;
      out += u'<';
      out += closingTag(tag).substr(2);  // "b>" from "</b>"
      open.push_back(tag);
    }
    // The shown form keeps '<' as text broken up by word joiners; the other form writes &, < and >
    // as entities.
    if (form == SubRipText::Shown) {
      appendShownSubRipText(out, span.text);
      continue;
    }
    for (char16_t c : span.text) {
      switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out.push_back(c);
      }
    }
  }
  // Whatever is still open closes at the end, innermost first.
  for (; !open.empty(); open.pop_back()) out += closingTag(open.back());
  return out;
}

}  // namespace tav
