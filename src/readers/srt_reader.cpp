#include "readers/srt_reader.h"

#include <limits>

#include "text/plain_text.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

// Reads "H:MM:SS,mmm" (or a full stop) at `pos`; moves `pos` past it. Hours are held at a cap
// far above any time that fits, so that a field of any length neither overflows nor passes.
bool readTime(std::u16string_view s, size_t& pos, int64_t& ms) {
  constexpr int64_t kHourCap = 1000000;
  size_t p = pos;
  int64_t hours = 0;
  while (p < s.size() && isDigit(s[p])) hours = std::min<int64_t>(hours * 10 + (s[p++] - u'0'), kHourCap);
  if (p == pos || s.size() - p < 10) return false;
  const std::u16string_view rest = s.substr(p, 10);  // ":MM:SS,mmm"
  if (rest[0] != u':' || rest[3] != u':' || (rest[6] != u',' && rest[6] != u'.')) return false;
  for (size_t i : {1, 2, 4, 5, 7, 8, 9})
    if (!isDigit(rest[i])) return false;
  auto digits = [&](size_t i, size_t n) {
    int64_t v = 0;
    for (size_t k = 0; k < n; ++k) v = v * 10 + (rest[i + k] - u'0');
    return v;
  };
  ms = ((hours * 60 + digits(1, 2)) * 60 + digits(4, 2)) * 1000 + digits(7, 3);
  pos = p + 10;
  return true;
}

int32_t fitOrMinusOne(int64_t ms) { return ms > std::numeric_limits<int32_t>::max() ? -1 : int32_t(ms); }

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
  size_t contentEnd = 0;  // before the line's "\n" or "\r\n"
  bool hasLineFeed = false;
  LineKind kind = LineKind::Text;
  int32_t startMs = -1, endMs = -1;
};

std::vector<Line> splitLines(std::u16string_view doc) {
  std::vector<Line> lines;
  for (size_t pos = 0; pos < doc.size();) {
    const size_t lf = doc.find(u'\n', pos);
    Line line;
    line.start = pos;
    line.hasLineFeed = lf != npos;
    line.contentEnd = lf == npos ? doc.size() : (lf > pos && doc[lf - 1] == u'\r' ? lf - 1 : lf);
    const std::u16string_view trimmed = trimView(doc.substr(pos, line.contentEnd - pos));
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
    pos = lf == npos ? doc.size() : lf + 1;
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

// The raw text lines joined by single LFs (a carriage return before each line feed goes).
std::u16string joinLines(std::u16string_view raw) {
  std::u16string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i)
    if (!(raw[i] == u'\r' && i + 1 < raw.size() && raw[i + 1] == u'\n')) out.push_back(raw[i]);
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
  bool timingNext = false;
  for (size_t i = n; i-- > 0;) {
    if (lines[i].kind == LineKind::Blank) continue;
    numberLine[i] = lines[i].kind == LineKind::Number && timingNext;
    timingNext = lines[i].kind == LineKind::Timing;
  }
  auto endsText = [&](size_t k) {
    return lines[k].kind == LineKind::Blank || lines[k].kind == LineKind::Timing || numberLine[k];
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
    while (k < n && !endsText(k)) ++k;
    if (k > first) {
      block.textStart = lines[first].start;
      block.textEnd = lines[k - 1].contentEnd;
      lastNonBlank = k - 1;
    } else {
      block.textStart = block.textEnd = lines[i].contentEnd;
      lastNonBlank = i;
    }
    // As far as a blank line (one that a line feed ends), else to the end of the document.
    const bool toEnd = k == n || (lines[k].kind == LineKind::Blank && !lines[k].hasLineFeed);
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
  if (!srtHasMarkup(rawText)) return normalizeLines(rawText);
  return markupToPlainText(removeOverrideBlocks(rawText));
}

CueList readSrt(std::u16string_view text) {
  CueList cues;
  for (const SrtBlock& block : scanSrtBlocks(text)) {
    if (block.startMs < 0 || block.endMs < 0 || block.startMs >= block.endMs) continue;
    const std::u16string_view raw = text.substr(block.textStart, block.textEnd - block.textStart);
    const bool hasMarkup = srtHasMarkup(raw);
    std::u16string plain = hasMarkup ? markupToPlainText(removeOverrideBlocks(raw)) : normalizeLines(raw);
    if (plain.empty()) continue;
    cues.push_back(SubtitleCue{block.startMs, block.endMs, std::move(plain), hasMarkup ? joinLines(raw) : u"", "?", {}});
  }
  sortCuesByStart(cues);
  return cues;
}

}  // namespace tav
