#include "readers/vtt_reader.h"

#include <algorithm>
#include <optional>

#include "readers/clock_time_parse.h"
#include "readers/text_lines.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

// "NOTE", "STYLE", "WEBVTT": the word alone or followed by a space or tab.
bool startsWithWord(std::u16string_view line, std::u16string_view word) {
  if (line.substr(0, word.size()) != word) return false;
  return line.size() == word.size() || line[word.size()] == u' ' || line[word.size()] == u'\t';
}

// A timing line, readable or not: the format's arrow, or a line plainly meant as a timing
// line. Such a line is never cue text.
bool timingLike(std::u16string_view line) { return line.find(u"-->") != npos || looksLikeTimingLine(line); }

// The document's lines in order, with their 1-based numbers.
struct LineCursor {
  std::u16string_view doc;
  size_t pos = 0;
  size_t number = 1;  // of the line at pos

  bool done() const { return pos >= doc.size(); }
  TextLine line() const { return lineAt(doc, pos); }
  std::u16string_view content(const TextLine& line) const {
    return doc.substr(line.start, line.contentEnd - line.start);
  }
  bool blank(const TextLine& line) const { return trimView(content(line)).empty(); }
  void advance(const TextLine& line) {
    pos = line.next;
    ++number;
  }
};

void appendCodePoint(std::u16string& out, uint32_t c) {
  if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c > 0xFFFF) {
    c -= 0x10000;
    out.push_back(char16_t(0xD800 + (c >> 10)));
    out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(char16_t(c));
  }
}

// Decodes the character reference at s[pos] == '&' into `out`; returns the length read, or 0
// when it is none (the ampersand is then text).
size_t decodeReference(std::u16string_view s, size_t pos, std::u16string& out) {
  static constexpr struct {
    std::u16string_view name;
    char16_t value;
  } kNamed[] = {{u"&amp;", u'&'},      {u"&lt;", u'<'},       {u"&gt;", u'>'},   {u"&nbsp;", u'\u00A0'},
                {u"&lrm;", u'\u200E'}, {u"&rlm;", u'\u200F'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
  for (const auto& entity : kNamed) {
    if (s.substr(pos, entity.name.size()) == entity.name) {
      out.push_back(entity.value);
      return entity.name.size();
    }
  }
  if (pos + 2 >= s.size() || s[pos + 1] != u'#') return 0;
  size_t p = pos + 2;
  const bool hex = s[p] == u'x' || s[p] == u'X';
  if (hex) ++p;
  const size_t first = p;
  uint32_t value = 0;
  for (; p < s.size(); ++p) {
    const int digit = hex ? hexDigitValue(s[p]) : (isDigit(s[p]) ? s[p] - u'0' : -1);
    if (digit < 0) break;
    value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + uint32_t(digit);
  }
  if (p == first || p >= s.size() || s[p] != u';') return 0;
  appendCodePoint(out, value);
  return p + 1 - pos;
}

std::u16string decodeEntities(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s[i] == u'&') {
      if (const size_t n = decodeReference(s, i, out)) {
        i += n;
        continue;
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

// Only the angle brackets: SubRip markup holds an ampersand as written, and the converters
// that read it take "&lt;" and "&gt;" for text.
void appendEscaped(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (c == u'<') out += u"&lt;";
    else if (c == u'>') out += u"&gt;";
    else out.push_back(c);
  }
}

// The colour of WebVTT's default colour classes and of the "Clr_RRGGBB" classes this program
// writes, or "".
std::u16string classColour(std::u16string_view name) {
  static constexpr struct {
    std::u16string_view name, colour;
  } kClasses[] = {{u"white", u"#ffffff"},  {u"lime", u"#00ff00"},    {u"cyan", u"#00ffff"}, {u"red", u"#ff0000"},
                  {u"yellow", u"#ffff00"}, {u"magenta", u"#ff00ff"}, {u"blue", u"#0000ff"}, {u"black", u"#000000"}};
  for (const auto& entry : kClasses)
    if (entry.name == name) return std::u16string(entry.colour);
  if (name.size() != 10 || name.substr(0, 4) != u"Clr_") return {};
  for (char16_t c : name.substr(4))
    if (hexDigitValue(c) < 0) return {};
  return u"#" + std::u16string(name.substr(4));
}

// The cue text as SubRip-style markup and as plain text, in one walk over its tokens.
struct CueText {
  std::u16string markup;
  std::u16string plain;
  bool styled = false;
};

CueText walkCueText(std::u16string_view raw) {
  CueText out;
  struct OpenClass {
    bool font = false, strike = false;  // the tags it wrote
  };
  std::vector<OpenClass> classesOpen;  // one per open <c>
  bool closeAhead = true;        // false once no ">" is left: every "<" after is text
  size_t pos = 0;
  while (pos < raw.size()) {
    const char16_t c = raw[pos];
    if (c == u'\r') {
      if (pos + 1 < raw.size() && raw[pos + 1] == u'\n') ++pos;
      out.markup.push_back(u'\n');
      out.plain.push_back(u'\n');
      ++pos;
      continue;
    }
    if (c == u'<' && closeAhead) {
      const size_t close = raw.find(u'>', pos + 1);
      closeAhead = close != npos;
      if (close != npos) {
        const std::u16string_view tag = raw.substr(pos + 1, close - pos - 1);
        const bool closing = !tag.empty() && tag[0] == u'/';
        const std::u16string_view body = closing ? tag.substr(1) : tag;
        size_t nameEnd = 0;
        while (nameEnd < body.size() && body[nameEnd] != u'.' && !isSpace(body[nameEnd])) ++nameEnd;
        const std::u16string_view name = body.substr(0, nameEnd);
        if (name == u"i" || name == u"b" || name == u"u") {
          out.markup += closing ? u"</" : u"<";
          out.markup += name;
          out.markup.push_back(u'>');
          out.styled = true;
        } else if (name == u"c" && closing) {
          if (!classesOpen.empty()) {
            if (classesOpen.back().strike) out.markup += u"</s>";
            if (classesOpen.back().font) out.markup += u"</font>";
            classesOpen.pop_back();
          }
        } else if (name == u"c") {
          std::u16string colour;
          bool strike = false;
          // The last colour class wins, as in a style sheet of equal rules.
          for (size_t dot = body.find(u'.'); dot != npos && dot < body.size();) {
            size_t next = body.find(u'.', dot + 1);
            std::u16string_view cls = body.substr(dot + 1, (next == npos ? body.size() : next) - dot - 1);
            const size_t space = cls.find_first_of(u" \t");
            if (space != npos) cls = cls.substr(0, space);
            if (!classColour(cls).empty()) colour = classColour(cls);
            strike = strike || cls == u"strike";
            dot = next;
          }
          classesOpen.push_back({!colour.empty(), strike});
          if (!colour.empty()) {
            out.markup += u"<font color=\"";
            out.markup += colour;
            out.markup += u"\">";
            out.styled = true;
          }
          if (strike) {
            out.markup += u"<s>";
            out.styled = true;
          }
        }
        pos = close + 1;
        continue;
      }
    }
    // A text run up to the next tag or line end.
    size_t end = pos + 1;
    while (end < raw.size() && raw[end] != u'<' && raw[end] != u'\r') ++end;
    const std::u16string decoded = decodeEntities(raw.substr(pos, end - pos));
    appendEscaped(out.markup, decoded);
    out.plain += decoded;
    pos = end;
  }
  return out;
}

}  // namespace

void forEachVttBlock(std::u16string_view doc, const std::function<bool(const VttBlock&)>& visit) {
  LineCursor lines{doc, !doc.empty() && doc[0] == u'\uFEFF' ? size_t(1) : size_t(0)};
  // The header (the signature line and its own lines, up to the first blank line or a timing
  // line) may follow blank lines, or be missing.
  size_t lastNonBlankEnd = lines.pos;  // where the last non-blank line so far ends
  while (!lines.done() && lines.blank(lines.line())) lines.advance(lines.line());
  if (!lines.done() && startsWithWord(lines.content(lines.line()), u"WEBVTT")) {
    do {
      lastNonBlankEnd = lines.line().contentEnd;
      lines.advance(lines.line());
    } while (!lines.done() && !lines.blank(lines.line()) && !timingLike(lines.content(lines.line())));
  }
  while (!lines.done()) {
    const TextLine line = lines.line();
    if (lines.blank(line)) {
      lines.advance(line);
      continue;
    }
    bool timing = false;  // the line at the cursor is a block's timing line
    if (timingLike(lines.content(line))) {
      timing = true;
    } else if (line.next < doc.size()) {
      const TextLine after = lineAt(doc, line.next);
      if (!lines.blank(after) && timingLike(lines.content(after))) {
        // The cue's identifier: whatever it says ("NOTE" too), browsers show the cue.
        lines.advance(line);
        timing = true;
      }
    }
    if (!timing) {
      // A comment, a style sheet, a region or other lines: skipped to the next blank line, or
      // to a timing line, which is never theirs.
      do {
        lastNonBlankEnd = lines.line().contentEnd;
        lines.advance(lines.line());
      } while (!lines.done() && !lines.blank(lines.line()) && !timingLike(lines.content(lines.line())));
      continue;
    }
    const TextLine timingLine = lines.line();
    VttBlock block;
    block.start = lastNonBlankEnd;
    block.timingStart = timingLine.start;
    block.timingEnd = timingLine.contentEnd;
    block.timingLine = lines.number;
    if (const std::optional<TimingLine> times = parseVttTimingLine(lines.content(timingLine))) {
      // Every fraction has three digits: milliseconds.
      block.startMs = clockMs(times->start, ShortFraction::Count);
      block.endMs = clockMs(times->end, ShortFraction::Count);
      block.settingsStart = timingLine.start + times->rest;
    } else {
      block.settingsStart = block.timingEnd;
    }
    block.textStart = block.textEnd = timingLine.contentEnd;
    bool hasText = false;
    for (lines.advance(timingLine); !lines.done();) {
      const TextLine text = lines.line();
      if (lines.blank(text) || timingLike(lines.content(text))) break;
      if (!hasText) block.textStart = text.start;
      hasText = true;
      block.textEnd = text.contentEnd;
      lines.advance(text);
    }
    block.end = block.textEnd;
    lastNonBlankEnd = block.textEnd;
    if (!visit(block)) return;
  }
}

std::vector<VttBlock> scanVttBlocks(std::u16string_view doc) {
  std::vector<VttBlock> blocks;
  forEachVttBlock(doc, [&](const VttBlock& block) {
    blocks.push_back(block);
    return true;
  });
  return blocks;
}

namespace {

// The integer part of a number ("-1", "40", "12.5%": -1, 40, 12), and whether it ends in '%'.
// None when it starts with no digit after an optional sign.
struct SettingNumber {
  int32_t value = 0;
  bool percent = false;
};

std::optional<SettingNumber> settingNumber(std::u16string_view text) {
  const bool negative = !text.empty() && text[0] == u'-';
  size_t p = negative ? 1 : 0;
  if (p >= text.size() || !isDigit(text[p])) return std::nullopt;
  SettingNumber number;
  for (; p < text.size() && isDigit(text[p]); ++p)
    number.value = std::min(number.value * 10 + (text[p] - u'0'), 100000);
  while (p < text.size() && (isDigit(text[p]) || text[p] == u'.')) ++p;
  number.percent = p < text.size() && text[p] == u'%';
  if (negative) number.value = -number.value;
  return number;
}

// 0, 1 or 2 for a percentage in the first, second or last third.
int32_t third(int32_t percent) { return percent < 34 ? 0 : percent < 67 ? 1 : 2; }

}  // namespace

uint8_t vttSettingsAlignment(std::u16string_view settings) {
  int32_t row = 0;                            // 0 bottom, 1 middle, 2 top
  int32_t alignSide = -1, positionSide = -1;  // 0 left, 1 centre, 2 right; -1 not given
  for (size_t pos = 0; pos < settings.size();) {
    while (pos < settings.size() && isSpace(settings[pos])) ++pos;
    size_t end = pos;
    while (end < settings.size() && !isSpace(settings[end])) ++end;
    const std::u16string_view setting = settings.substr(pos, end - pos);
    pos = end;
    const size_t colon = setting.find(u':');
    if (colon == npos) continue;
    const std::u16string name = lowerCase(setting.substr(0, colon));
    std::u16string_view value = setting.substr(colon + 1);
    value = value.substr(0, value.find(u','));  // "line:50%,center": the line's own alignment aside
    if (name == u"line") {
      if (const std::optional<SettingNumber> line = settingNumber(value))
        row = line->percent ? 2 - third(line->value) : line->value >= 0 ? 2 : 0;
    } else if (name == u"align") {
      const std::u16string side = lowerCase(value);
      if (side == u"start" || side == u"left") alignSide = 0;
      else if (side == u"center" || side == u"centre" || side == u"middle") alignSide = 1;
      else if (side == u"end" || side == u"right") alignSide = 2;
    } else if (name == u"position") {
      if (const std::optional<SettingNumber> position = settingNumber(value); position && position->value >= 0)
        positionSide = third(position->value);
    }
  }
  const int32_t side = alignSide == 0 || alignSide == 2 ? alignSide : positionSide >= 0 ? positionSide : 1;
  const int32_t keypad = row * 3 + side + 1;
  return keypad == 2 ? 0 : uint8_t(keypad);
}

std::u16string vttMarkup(std::u16string_view rawText) {
  CueText text = walkCueText(rawText);
  return text.styled ? std::move(text.markup) : std::u16string();
}

namespace {

// True when walkCueText would give the raw text itself as the plain text and no styles: no
// tag, no character reference, no carriage return. Such a text (which may be a whole file)
// is not walked, which would copy it three times over.
bool isOwnPlainText(std::u16string_view raw) {
  return findUnit(raw, u'<') == npos && findUnit(raw, u'&') == npos && findUnit(raw, u'\r') == npos;
}

}  // namespace

std::u16string vttPlainText(std::u16string_view rawText) {
  if (isOwnPlainText(rawText)) return normalizeLines(rawText);
  return normalizeLines(walkCueText(rawText).plain);
}

std::u16string_view vttPlainTextView(std::u16string_view rawText, std::u16string& storage) {
  if (isOwnPlainText(rawText) && findUnit(rawText, u'\n') == npos && trimView(rawText).size() == rawText.size())
    return rawText;
  storage = vttPlainText(rawText);
  return storage;
}

namespace {

// readVtt; with `owned` (the string `text` views), a last cue of plain text that fills nearly
// all of it is made in its storage instead of a copy of it.
CueList readVttCues(std::u16string_view text, std::u16string* owned, ReadNotes* notes) {
  CueList cues;
  const auto settingsAlignment = [&](const VttBlock& block) {
    return vttSettingsAlignment(text.substr(block.settingsStart, block.timingEnd - block.settingsStart));
  };
  // Only the last block may take the text's storage: `text` then views what is gone.
  const auto add = [&](const VttBlock& block, bool last) {
    if (!hasValidTimes(block)) return;
    const std::u16string_view raw = text.substr(block.textStart, block.textEnd - block.textStart);
    reserveForNextCue(cues, block.end, text.size());
    if (owned && last && fillsDocument(raw.size(), text.size()) && isOwnPlainText(raw)) {
      normalizeLinesInPlace(*owned, block.textStart, block.textEnd);
      if (!owned->empty())
        cues.push_back(
            SubtitleCue{block.startMs, block.endMs, std::move(*owned), {}, {}, std::nullopt, settingsAlignment(block)});
      return;
    }
    std::u16string plain, markup;
    if (isOwnPlainText(raw)) {
      plain = normalizeLines(raw);
    } else {
      CueText cue = walkCueText(raw);
      plain = normalizeLines(cue.plain);
      if (cue.styled) markup = std::move(cue.markup);
    }
    if (!plain.empty())
      cues.push_back(SubtitleCue{
          block.startMs, block.endMs, std::move(plain), std::move(markup), {}, std::nullopt, settingsAlignment(block)});
  };
  // Each block is read when the next one is found, so that the last is known.
  std::optional<VttBlock> previous;
  std::u16string storage;
  forEachVttBlock(text, [&](const VttBlock& block) {
    if (notes != nullptr) {
      ++notes->timingLines;
      if (!hasValidTimes(block)) {
        notes->unreadTimings.push_back(
            {block.timingLine, std::u16string(text.substr(block.timingStart, block.timingEnd - block.timingStart))});
        if (!vttPlainTextView(text.substr(block.textStart, block.textEnd - block.textStart), storage).empty())
          ++notes->unreadCues;
      }
    }
    if (previous) add(*previous, false);
    previous = block;
    return true;
  });
  if (previous) add(*previous, true);
  sortCuesByStart(cues);
  return cues;
}

}  // namespace

CueList readVtt(std::u16string_view text, ReadNotes* notes) { return readVttCues(text, nullptr, notes); }

bool hasVttCue(std::u16string_view text) {
  std::u16string storage;
  bool found = false;
  forEachVttBlock(text, [&](const VttBlock& block) {
    found = hasValidTimes(block) &&
            !vttPlainTextView(text.substr(block.textStart, block.textEnd - block.textStart), storage).empty();
    return !found;
  });
  return found;
}

CueList readVttInPlace(std::u16string text, ReadNotes* notes) { return readVttCues(text, &text, notes); }

}  // namespace tav
