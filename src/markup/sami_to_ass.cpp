#include "markup/sami_to_ass.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "markup/ass_tags.h"
#include "markup/colour.h"
#include "markup/tag_attributes.h"
#include "readers/sami_plain_text.h"
#include "text/strings.h"

namespace tav {
namespace {

// The ASS size for a font size attribute value; 0 when no size is to be written.
int32_t assFontSize(std::u16string_view value) {
  static constexpr int32_t kSamiFontSizes[] = {8, 10, 12, 14, 18, 24, 24};
  int32_t n = 0;
  if (!readLeadingInt32(value, n)) return 0;
  if (n >= 1 && n <= 7) n = kSamiFontSizes[n - 1];
  return n > 0 ? n : 0;
}

// What an open font tag leaves in effect: the colour and size it or an enclosing font tag
// set ("" and 0 when none did), and whether it set them itself.
struct OpenFont {
  std::u16string colour;
  int32_t size = 0;
  bool hadColour = false;
  bool hadSize = false;
};

// The state of the left-to-right scan. A closing tag returns to what encloses it: a reset is
// written only when the last open tag of its kind closes, and a font tag's closing tag goes
// back to the colour and size of the enclosing font tags. Counts are 64-bit: they are
// bounded by the input length and can never overflow.
struct Scan {
  std::u16string out;
  int64_t bold = 0, italic = 0, underline = 0, strikeOut = 0;
  int64_t boldFloor = 0;  // 1 when the class is bold: an open bold no tag closes
  std::vector<OpenFont> fontStack;
  int32_t baseFontSize = 0;

  void open(int64_t& counter, std::u16string_view block) {
    out.append(block);
    ++counter;
  }
  void close(int64_t& counter, std::u16string_view block, int64_t floor = 0) {
    if (counter <= floor) return;
    if (--counter == 0) out.append(block);
  }

  const std::u16string& currentColour() const {
    static const std::u16string none;
    return fontStack.empty() ? none : fontStack.back().colour;
  }
  int32_t currentSize() const { return fontStack.empty() ? 0 : fontStack.back().size; }

  void openFont(std::u16string_view raw) {
    OpenFont font{currentColour(), currentSize(), false, false};
    const std::u16string_view colour = tagAttribute(raw, u"color");
    if (!colour.empty()) {
      std::u16string ass = toAssColour(colour);
      if (!ass.empty()) {
        out.append(assColourBlock(ass));
        font.colour = std::move(ass);
        font.hadColour = true;
      }
    }
    const std::u16string_view size = tagAttribute(raw, u"size");
    if (!size.empty()) {
      int32_t n = assFontSize(size);
      if (n > 0) {
        out.append(assSizeBlock(n));
        font.size = n;
        font.hadSize = true;
      }
    }
    fontStack.push_back(std::move(font));
  }

  void closeFont() {
    if (fontStack.empty()) return;
    const OpenFont font = std::move(fontStack.back());
    fontStack.pop_back();
    if (font.hadColour) {
      const std::u16string& colour = currentColour();
      if (colour.empty()) out.append(kAssColourReset);
      else out.append(assColourBlock(colour));
    }
    if (font.hadSize) out.append(assSizeBlock(currentSize() > 0 ? currentSize() : baseFontSize));
  }

  void handleTag(std::u16string_view raw) {
    std::u16string_view trimmed = trimView(raw);
    if (!trimmed.empty() && trimmed.back() == u'/') trimmed = trimView(trimmed.substr(0, trimmed.size() - 1));
    // Lower-cased as far as the names below need, without a string per tag: none of them (nor
    // the prefixes) is longer than 7 code units, so the first 8 tell them all apart.
    char16_t head[8];
    const size_t headSize = std::min(trimmed.size(), std::size(head));
    for (size_t k = 0; k < headSize; ++k) head[k] = lowerAscii(trimmed[k]);
    const std::u16string_view tag(head, headSize);
    // Names as views: a length that differs settles a comparison at once.
    using namespace std::string_view_literals;
    if (tag == u"br"sv || tag.starts_with(u"br "sv) || tag.starts_with(u"br\t"sv)) {
      out.append(kAssLineBreak);
    } else if (tag == u"b"sv) {
      open(bold, kAssBoldOn);
    } else if (tag == u"/b"sv) {
      close(bold, kAssBoldOff, boldFloor);
    } else if (tag == u"i"sv) {
      open(italic, kAssItalicOn);
    } else if (tag == u"/i"sv) {
      close(italic, kAssItalicOff);
    } else if (tag == u"u"sv) {
      open(underline, kAssUnderlineOn);
    } else if (tag == u"/u"sv) {
      close(underline, kAssUnderlineOff);
    } else if (tag == u"s"sv || tag == u"strike"sv) {
      open(strikeOut, kAssStrikeOutOn);
    } else if (tag == u"/s"sv || tag == u"/strike"sv) {
      close(strikeOut, kAssStrikeOutOff);
    } else if (tag.starts_with(u"font"sv) && (tag.size() == 4 || isSpace(tag[4]))) {
      openFont(raw);
    } else if (tag == u"/font"sv) {
      closeFont();
    }
    // Any other tag is dropped.
  }

  void closeRemaining() {
    if (bold > 0 && boldFloor == 0) out.append(kAssBoldOff);
    if (italic > 0) out.append(kAssItalicOff);
    if (underline > 0) out.append(kAssUnderlineOff);
    if (strikeOut > 0) out.append(kAssStrikeOutOff);
    if (!currentColour().empty()) out.append(kAssColourReset);
  }
};

// Splits at "\N" and at CR LF, lone CR and lone LF, trims each piece, drops the empty ones
// and joins the rest with "\N".
std::u16string joinTrimmedLines(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t pieceStart = 0;
  auto flush = [&](size_t pieceEnd) {
    std::u16string_view piece = trimView(text.substr(pieceStart, pieceEnd - pieceStart));
    if (piece.empty()) return;
    if (!out.empty()) out.append(kAssLineBreak);
    out.append(piece);
  };
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    size_t breakLength = 0;
    if (c == u'\\' && i + 1 < text.size() && text[i + 1] == u'N') breakLength = 2;
    else if (c == u'\r') breakLength = (i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    else if (c == u'\n') breakLength = 1;
    if (breakLength == 0) {
      ++i;
      continue;
    }
    flush(i);
    i += breakLength;
    pieceStart = i;
  }
  flush(text.size());
  return out;
}

bool isResetBlock(std::u16string_view tail, std::u16string_view sizeReset) {
  return tail == kAssBoldOff || tail == kAssItalicOff || tail == kAssUnderlineOff || tail == kAssStrikeOutOff ||
         tail == kAssColourReset || tail == sizeReset;
}

}  // namespace

std::u16string samiMarkupToAss(std::u16string_view markup, int32_t baseFontSize, bool classBold) {
  Scan scan;
  scan.baseFontSize = baseFontSize;
  if (classBold) scan.bold = scan.boldFloor = 1;
  scan.out.reserve(markup.size() + markup.size() / 4);
  size_t i = 0;
  while (i < markup.size()) {
    size_t open = findUnit(markup, u'<', i);
    if (open == std::u16string_view::npos) {
      scan.out.append(markup.substr(i));
      break;
    }
    scan.out.append(markup.substr(i, open - i));
    size_t close = findUnit(markup, u'>', open + 1);
    if (close == std::u16string_view::npos) {
      scan.out.append(markup.substr(open));
      break;
    }
    scan.handleTag(markup.substr(open + 1, close - open - 1));
    i = close + 1;
  }
  scan.closeRemaining();
  // A text without references is its own decoding: no copy of it.
  std::u16string decoded;
  std::u16string_view plain = scan.out;
  if (findUnit(plain, u'&') != std::u16string_view::npos) {
    decoded = decodeEntities(plain);
    plain = decoded;
  }
  std::u16string text = joinTrimmedLines(plain);
  if (classBold) text.insert(0, kAssBoldOn);
  return text;
}

std::u16string stripTrailingResets(std::u16string_view text, int32_t baseFontSize) {
  const std::u16string sizeReset = assSizeBlock(baseFontSize);
  size_t end = text.size();
  while (end > 0 && text[end - 1] == u'}') {
    size_t open = text.rfind(u'{', end - 1);
    if (open == std::u16string_view::npos) break;
    if (!isResetBlock(text.substr(open, end - open), sizeReset)) break;
    end = open;
  }
  return std::u16string(text.substr(0, end));
}

}  // namespace tav
