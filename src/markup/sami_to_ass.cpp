#include "markup/sami_to_ass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "markup/ass_tags.h"
#include "markup/colour.h"
#include "readers/sami_plain_text.h"
#include "text/markup_tokens.h"
#include "text/strings.h"
#include "text/tag_attributes.h"

namespace tav {
namespace {

// The ASS size for a font size attribute value; 0 when no size is to be written.
int32_t assFontSize(std::u16string_view value) {
  static constexpr int32_t kSamiFontSizes[] = {8, 10, 12, 14, 18, 24, 24};
  int32_t n = readLeadingInt32(value).value_or(0);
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

  void openFont(std::u16string_view attributes) {
    OpenFont font{currentColour(), currentSize(), false, false};
    const std::u16string_view colour = attributeNamed(attributes, u"color");
    if (!colour.empty()) {
      std::u16string ass = toAssColour(colour);
      if (!ass.empty()) {
        out.append(assColourBlock(ass));
        font.colour = std::move(ass);
        font.hadColour = true;
      }
    }
    const std::u16string_view size = attributeNamed(attributes, u"size");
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

  void handleTag(const MarkupToken& tag) {
    const bool opens = tag.kind == MarkupToken::Kind::Open;
    if (tag.kind == MarkupToken::Kind::LineBreak) {
      out.append(kAssLineBreak);
    } else if (tag.isTag(u"b")) {
      opens ? open(bold, kAssBoldOn) : close(bold, kAssBoldOff, boldFloor);
    } else if (tag.isTag(u"i")) {
      opens ? open(italic, kAssItalicOn) : close(italic, kAssItalicOff);
    } else if (tag.isTag(u"u")) {
      opens ? open(underline, kAssUnderlineOn) : close(underline, kAssUnderlineOff);
    } else if (tag.isTag(u"s") || tag.isTag(u"strike")) {
      opens ? open(strikeOut, kAssStrikeOutOn) : close(strikeOut, kAssStrikeOutOff);
    } else if (tag.isTag(u"font")) {
      opens ? openFont(tag.attributes) : closeFont();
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

void appendAssBraces(std::u16string& out, std::u16string_view text, bool keepOverrides) {
  size_t copied = 0;
  for (size_t brace = findUnit(text, u'{'); brace != std::u16string_view::npos;
       brace = findUnit(text, u'{', brace + 1)) {
    if (keepOverrides && brace + 1 < text.size() && text[brace + 1] == u'\\') continue;
    out.append(text.substr(copied, brace - copied));
    out += u"\\{";
    copied = brace + 1;
  }
  out.append(text.substr(copied));
}

std::u16string assPlainText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 8);
  size_t pos = 0;
  for (;;) {
    const size_t lf = findUnit(text, u'\n', pos);
    appendAssBraces(out, text.substr(pos, lf == std::u16string_view::npos ? lf : lf - pos), true);
    if (lf == std::u16string_view::npos) return out;
    out.append(kAssLineBreak);
    pos = lf + 1;
  }
}

std::u16string samiMarkupToAss(std::u16string_view markup, int32_t baseFontSize, bool classBold) {
  Scan scan;
  scan.baseFontSize = baseFontSize;
  if (classBold) scan.bold = scan.boldFloor = 1;
  scan.out.reserve(markup.size() + markup.size() / 4);
  forEachMarkupToken(markup, [&](const MarkupToken& token) {
    if (token.kind == MarkupToken::Kind::Text) appendAssBraces(scan.out, token.text, true);
    else scan.handleTag(token);
  });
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
    if (open == std::u16string_view::npos || (open > 0 && text[open - 1] == u'\\')) break;
    if (!isResetBlock(text.substr(open, end - open), sizeReset)) break;
    end = open;
  }
  return std::u16string(text.substr(0, end));
}

}  // namespace tav
