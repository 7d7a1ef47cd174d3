#include "readers/srt_reader.h"

#include <algorithm>

#include "readers/sami_plain_text.h"
#include "readers/text_lines.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

// Reads "H:MM:SS" at `pos`, with an optional fraction of one to three digits after "," or
// ".", a decimal fraction of a second as players read it (",04" is 40 ms, ",4" 400 ms); moves
// `pos` past it. Hours are held at a cap far above any time that fits, so that a field of any
// length neither overflows nor passes.
bool readTime(std::u16string_view s, size_t& pos, int64_t& ms) {
  constexpr int64_t kHourCap = 1000000;
  size_t p = pos;
  int64_t hours = 0;
  while (p < s.size() && isDigit(s[p])) hours = std::min<int64_t>(hours * 10 + (s[p++] - u'0'), kHourCap);
  if (p == pos || s.size() - p < 6) return false;
  const std::u16string_view rest = s.substr(p, 6);  // ":MM:SS"
  if (rest[0] != u':' || rest[3] != u':') return false;
  for (size_t i : {1, 2, 4, 5})
    if (!isDigit(rest[i])) return false;
  auto two = [&](size_t i) { return int64_t(rest[i] - u'0') * 10 + (rest[i + 1] - u'0'); };
  ms = ((hours * 60 + two(1)) * 60 + two(4)) * 1000;
  p += 6;
  if (p < s.size() && (s[p] == u',' || s[p] == u'.')) {
    size_t d = p + 1;
    int64_t fraction = 0, scale = 100;
    for (; d < s.size() && d - p <= 3 && isDigit(s[d]); ++d, scale /= 10) fraction += (s[d] - u'0') * scale;
    if (d == p + 1 || (d < s.size() && isDigit(s[d]))) return false;  // no digit, or a fourth
    ms += fraction;
    p = d;
  } else if (p < s.size() && isDigit(s[p])) {
    return false;
  }
  pos = p;
  return true;
}

// "start --> end" at the start of a trimmed line, anything after the end time but a further
// digit allowed (position coordinates, notes).
bool readTimingLine(std::u16string_view line, int32_t& startMs, int32_t& endMs) {
  size_t pos = 0;
  int64_t start = 0, end = 0;
  if (!readTime(line, pos, start)) return false;
  while (pos < line.size() && isSpace(line[pos])) ++pos;
  if (line.substr(pos, 3) != u"-->") return false;
  pos += 3;
  while (pos < line.size() && isSpace(line[pos])) ++pos;
  if (!readTime(line, pos, end)) return false;
  if (pos < line.size() && isDigit(line[pos])) return false;
  startMs = fitOrMinusOne(start);
  endMs = fitOrMinusOne(end);
  return true;
}

enum class LineKind { Blank, Number, Timing, Text };

struct Line {
  size_t start = 0;
  size_t contentEnd = 0;  // before the line's "\n", "\r\n" or lone "\r"
  bool hasLineEnd = false;
  LineKind kind = LineKind::Text;
  int32_t startMs = -1, endMs = -1;
};

// The document's lines (see lineAt), each classified.
std::vector<Line> splitLines(std::u16string_view doc) {
  std::vector<Line> lines;
  for (size_t pos = 0; pos < doc.size();) {
    const TextLine text = lineAt(doc, pos);
    Line line;
    line.start = pos;
    line.contentEnd = text.contentEnd;
    line.hasLineEnd = text.contentEnd < doc.size();
    const std::u16string_view trimmed = trimView(doc.substr(pos, text.contentEnd - pos));
    if (trimmed.empty()) {
      line.kind = LineKind::Blank;
    } else if (readTimingLine(trimmed, line.startMs, line.endMs)) {
      line.kind = LineKind::Timing;
    } else {
      bool digits = true;
      for (char16_t c : trimmed) digits = digits && isDigit(c);
      line.kind = digits ? LineKind::Number : LineKind::Text;
    }
    lines.push_back(line);
    pos = text.next;
  }
  return lines;
}

// True at `pos` for a tag "<b>", "</font>", "<font color=red>" and the like (any letter case).
bool styleTagAt(std::u16string_view s, size_t pos) {
  size_t p = pos + 1;
  if (p < s.size() && s[p] == u'/') ++p;
  size_t name = p;
  while (p < s.size() && ((s[p] >= u'a' && s[p] <= u'z') || (s[p] >= u'A' && s[p] <= u'Z'))) ++p;
  const std::u16string lowered = lowerCase(s.substr(name, p - name));
  if (lowered != u"i" && lowered != u"b" && lowered != u"u" && lowered != u"s" && lowered != u"font") return false;
  if (p < s.size() && s[p] == u'>') return true;
  return p < s.size() && isSpace(s[p]) && s.find(u'>', p) != npos;
}

std::u16string removeOverrideBlocks(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t pos = 0;
  for (size_t open = s.find(u"{\\"); open != npos; open = s.find(u"{\\", pos)) {
    const size_t close = s.find(u'}', open + 2);
    if (close == npos) break;
    out.append(s.substr(pos, open - pos));
    pos = close + 1;
  }
  out.append(s.substr(pos));
  return out;
}

// The raw text's non-blank lines joined by single LFs, whatever their line ends were.
std::u16string joinLines(std::u16string_view raw) {
  std::u16string out;
  out.reserve(raw.size());
  for (size_t pos = 0; pos < raw.size();) {
    const TextLine text = lineAt(raw, pos);
    const std::u16string_view line = raw.substr(pos, text.contentEnd - pos);
    if (!trimView(line).empty()) {
      if (!out.empty()) out.push_back(u'\n');
      out.append(line);
    }
    pos = text.next;
  }
  return out;
}

}  // namespace

int32_t parseSrtTime(std::u16string_view text) {
  size_t pos = 0;
  int64_t ms = 0;
  if (!readTime(text, pos, ms) || pos != text.size()) return -1;
  return fitOrMinusOne(ms);
}

std::vector<SrtBlock> scanSrtBlocks(std::u16string_view doc) {
  const std::vector<Line> lines = splitLines(doc);
  const size_t n = lines.size();
  // A number line is one whose next non-blank line is a timing line.
  std::vector<bool> numberLine(n, false);
  std::vector<size_t> nextNonBlank(n, n);  // the first non-blank line after each line
  size_t next = n;
  for (size_t i = n; i-- > 0;) {
    nextNonBlank[i] = next;
    if (lines[i].kind == LineKind::Blank) continue;
    numberLine[i] = lines[i].kind == LineKind::Number && next < n && lines[next].kind == LineKind::Timing;
    next = i;
  }
  // A cue's text ends at a timing line or a number line; blank lines end it only when no
  // text line follows them before the next cue (players show such lines with the cue).
  auto opensCue = [&](size_t k) { return lines[k].kind == LineKind::Timing || numberLine[k]; };
  auto textGoesOnAfter = [&](size_t blank) {
    const size_t j = nextNonBlank[blank];
    return j < n && !opensCue(j);
  };

  std::vector<SrtBlock> blocks;
  size_t lastNonBlank = npos;  // before the current line, outside the block being read
  for (size_t i = 0; i < n;) {
    if (lines[i].kind != LineKind::Timing) {
      if (lines[i].kind != LineKind::Blank && !numberLine[i]) lastNonBlank = i;
      ++i;
      continue;
    }
    SrtBlock block;
    block.start = lastNonBlank == npos ? 0 : lines[lastNonBlank].contentEnd;
    block.startMs = lines[i].startMs;
    block.endMs = lines[i].endMs;
    size_t k = i + 1;
    while (k < n && lines[k].kind == LineKind::Blank) ++k;
    const size_t first = k;
    while (k < n && !opensCue(k)) {
      if (lines[k].kind == LineKind::Blank && !textGoesOnAfter(k)) break;
      ++k;
    }
    if (k > first) {
      block.textStart = lines[first].start;
      block.textEnd = lines[k - 1].contentEnd;
      lastNonBlank = k - 1;
    } else {
      block.textStart = block.textEnd = lines[i].contentEnd;
      lastNonBlank = i;
    }
    // As far as a blank line (one that a line break ends), else to the end of the document.
    const bool toEnd = k == n || (lines[k].kind == LineKind::Blank && !lines[k].hasLineEnd);
    block.end = toEnd ? doc.size() : block.textEnd;
    blocks.push_back(block);
    i = k;
  }
  return blocks;
}

bool srtHasMarkup(std::u16string_view text) {
  for (size_t lt = text.find(u'<'); lt != npos; lt = text.find(u'<', lt + 1))
    if (styleTagAt(text, lt)) return true;
  const size_t open = text.find(u"{\\");
  return open != npos && text.find(u'}', open + 2) != npos;
}

std::u16string srtPlainText(std::u16string_view rawText) {
  const std::u16string lines = joinLines(rawText);
  if (!srtHasMarkup(lines)) return normalizeLines(lines);
  return markupToPlainText(removeOverrideBlocks(lines));
}

CueList readSrt(std::u16string_view text) {
  CueList cues;
  for (const SrtBlock& block : scanSrtBlocks(text)) {
    if (block.startMs < 0 || block.endMs < 0 || block.startMs >= block.endMs) continue;
    std::u16string lines = joinLines(text.substr(block.textStart, block.textEnd - block.textStart));
    const bool hasMarkup = srtHasMarkup(lines);
    std::u16string plain = hasMarkup ? markupToPlainText(removeOverrideBlocks(lines)) : normalizeLines(lines);
    if (plain.empty()) continue;
    if (!hasMarkup) lines.clear();
    cues.push_back(SubtitleCue{block.startMs, block.endMs, std::move(plain), std::move(lines), {}, std::nullopt});
  }
  sortCuesByStart(cues);
  return cues;
}

bool hasSrtCue(std::u16string_view text) {
  for (const SrtBlock& block : scanSrtBlocks(text)) {
    if (block.startMs < 0 || block.endMs < 0 || block.startMs >= block.endMs) continue;
    if (!srtPlainText(text.substr(block.textStart, block.textEnd - block.textStart)).empty()) return true;
  }
  return false;
}

}  // namespace tav
