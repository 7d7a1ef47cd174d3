#include "readers/srt_reader.h"

#include <algorithm>
#include <array>
#include <optional>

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

enum class LineKind { Number, Timing, Text };

// A non-blank line, classified, with what follows it up to the next non-blank line.
struct Line {
  size_t start = 0;
  size_t contentEnd = 0;  // before the line's "\n", "\r\n" or lone "\r"
  LineKind kind = LineKind::Text;
  int32_t startMs = -1, endMs = -1;
  bool blankAfter = false;            // blank lines follow before the next non-blank one
  bool firstBlankHasLineEnd = false;  // the first of them ends in a line break
};

// The document's non-blank lines (see lineAt) in order, read as they are asked for: the
// current one and two more ahead, so that a document of any size costs a few lines here.
class NonBlankLines {
 public:
  explicit NonBlankLines(std::u16string_view doc) : doc_(doc) { fill(); }

  // Whether there is a line `ahead` lines after the current one (0: the current one).
  bool has(size_t ahead) const { return ahead < count_; }
  const Line& at(size_t ahead) const { return window_[(head_ + ahead) % window_.size()]; }
  // A number line is one whose next non-blank line is a timing line.
  bool numberLine(size_t ahead) const {
    return at(ahead).kind == LineKind::Number && has(ahead + 1) && at(ahead + 1).kind == LineKind::Timing;
  }
  bool opensCue(size_t ahead) const { return at(ahead).kind == LineKind::Timing || numberLine(ahead); }
  void pop() {
    head_ = (head_ + 1) % window_.size();
    --count_;
    fill();
  }

 private:
  void fill() {
    while (count_ < window_.size() && pos_ < doc_.size()) {
      const TextLine text = lineAt(doc_, pos_);
      const size_t start = pos_;
      pos_ = text.next;
      const std::u16string_view trimmed = trimView(doc_.substr(start, text.contentEnd - start));
      if (trimmed.empty()) {
        // Blank lines before the first non-blank one belong to no line.
        if (count_ > 0 && !slot(count_ - 1).blankAfter) {
          slot(count_ - 1).blankAfter = true;
          slot(count_ - 1).firstBlankHasLineEnd = text.contentEnd < doc_.size();
        }
        continue;
      }
      Line line;
      line.start = start;
      line.contentEnd = text.contentEnd;
      if (readTimingLine(trimmed, line.startMs, line.endMs)) {
        line.kind = LineKind::Timing;
      } else {
        const bool digits = std::all_of(trimmed.begin(), trimmed.end(), [](char16_t c) { return isDigit(c); });
        line.kind = digits ? LineKind::Number : LineKind::Text;
      }
      slot(count_++) = line;
    }
  }

  Line& slot(size_t ahead) { return window_[(head_ + ahead) % window_.size()]; }

  std::u16string_view doc_;
  size_t pos_ = 0;
  std::array<Line, 3> window_{};  // a ring: the current line at head_
  size_t head_ = 0;
  size_t count_ = 0;
};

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

// Calls put(line) with each non-blank line of the raw text in order, trimmed with `trim`.
template <typename Put>
void forEachNonBlankLine(std::u16string_view raw, bool trim, Put&& put) {
  for (size_t pos = 0; pos < raw.size();) {
    const TextLine text = lineAt(raw, pos);
    const std::u16string_view line = raw.substr(pos, text.contentEnd - pos);
    const std::u16string_view trimmed = trimView(line);
    if (!trimmed.empty()) put(trim ? trimmed : line);
    pos = text.next;
  }
}

// The raw text's non-blank lines joined by single LFs, whatever their line ends were; with
// `trim`, each line trimmed too (what normalizeLines makes of the joined lines, in one copy).
std::u16string joinedLines(std::u16string_view raw, bool trim) {
  std::u16string out;
  out.reserve(raw.size());
  forEachNonBlankLine(raw, trim, [&](std::u16string_view line) {
    if (!out.empty()) out.push_back(u'\n');
    out.append(line);
  });
  return out;
}

// joinedLines(doc[begin, end), true) made in the document's own storage: the document becomes
// that text. Each line moves to or before where it stood (a line break at least is dropped
// between two lines), so nothing is overwritten before it is read.
void joinTrimmedLinesInPlace(std::u16string& doc, size_t begin, size_t end) {
  char16_t* const out = doc.data();
  size_t size = 0;
  forEachNonBlankLine(std::u16string_view(doc).substr(begin, end - begin), true, [&](std::u16string_view line) {
    if (size != 0) out[size++] = u'\n';
    std::char_traits<char16_t>::move(out + size, line.data(), line.size());  // may overlap
    size += line.size();
  });
  doc.resize(size);
}

// At least the number of blocks: each opens at a timing line, which holds an arrow. Lists
// reserved by it never grow by doubling, which holds the old and new storage at once (three
// times the list at the worst).
size_t timingLineBound(std::u16string_view doc) {
  // Each arrow found by its ">", the rarer of its characters, through findUnit.
  size_t arrows = 0;
  for (size_t at = findUnit(doc, u'>', 2); at != npos; at = findUnit(doc, u'>', at + 1))
    if (doc[at - 1] == u'-' && doc[at - 2] == u'-') ++arrows;
  return arrows;
}

bool hasValidTimes(const SrtBlock& block) {
  return block.startMs >= 0 && block.endMs >= 0 && block.startMs < block.endMs;
}

// Adds the cue of `block` of `doc` unless its times are invalid or its text shows nothing.
void addCue(CueList& cues, std::u16string_view doc, const SrtBlock& block) {
  if (!hasValidTimes(block)) return;
  const std::u16string_view raw = doc.substr(block.textStart, block.textEnd - block.textStart);
  std::u16string lines, plain;
  if (srtHasMarkup(raw)) {
    lines = joinedLines(raw, false);
    plain = markupToPlainText(removeOverrideBlocks(lines));
  } else {
    plain = joinedLines(raw, true);
  }
  if (plain.empty()) return;
  cues.push_back(SubtitleCue{block.startMs, block.endMs, std::move(plain), std::move(lines), {}, std::nullopt});
}

}  // namespace

int32_t parseSrtTime(std::u16string_view text) {
  size_t pos = 0;
  int64_t ms = 0;
  if (!readTime(text, pos, ms) || pos != text.size()) return -1;
  return fitOrMinusOne(ms);
}

void forEachSrtBlock(std::u16string_view doc, const std::function<bool(const SrtBlock&)>& visit) {
  NonBlankLines lines(doc);
  size_t lastNonBlankEnd = npos;  // of the last line outside every block, number lines aside
  while (lines.has(0)) {
    const Line timing = lines.at(0);
    if (timing.kind != LineKind::Timing) {
      if (!lines.numberLine(0)) lastNonBlankEnd = timing.contentEnd;
      lines.pop();
      continue;
    }
    lines.pop();
    SrtBlock block;
    block.start = lastNonBlankEnd == npos ? 0 : lastNonBlankEnd;
    block.startMs = timing.startMs;
    block.endMs = timing.endMs;
    // The text ends at the line that opens the next cue. Blank lines inside it stay: players
    // show them with the cue when a text line follows before that.
    bool toEnd = false;
    if (lines.has(0) && !lines.opensCue(0)) {
      block.textStart = lines.at(0).start;
      Line last;
      do {
        last = lines.at(0);
        lines.pop();
      } while (lines.has(0) && !lines.opensCue(0));
      block.textEnd = last.contentEnd;
      // As far as a blank line (one that a line break ends), else to the end of the document.
      toEnd = last.blankAfter ? !last.firstBlankHasLineEnd : !lines.has(0);
    } else {
      block.textStart = block.textEnd = timing.contentEnd;
      toEnd = !lines.has(0);
    }
    lastNonBlankEnd = block.textEnd;
    block.end = toEnd ? doc.size() : block.textEnd;
    if (!visit(block)) return;
  }
}

std::vector<SrtBlock> scanSrtBlocks(std::u16string_view doc) {
  std::vector<SrtBlock> blocks;
  blocks.reserve(timingLineBound(doc));
  forEachSrtBlock(doc, [&](const SrtBlock& block) {
    blocks.push_back(block);
    return true;
  });
  return blocks;
}

bool srtHasMarkup(std::u16string_view text) {
  // One pass: a cue's text may be the whole document.
  size_t open = npos;  // the first "{\"
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'<' && styleTagAt(text, i)) return true;
    if (c == u'}' && open != npos && i >= open + 2) return true;
    if (c == u'{' && open == npos && i + 1 < text.size() && text[i + 1] == u'\\') open = i;
  }
  return false;
}

std::u16string srtPlainText(std::u16string_view rawText) {
  if (!srtHasMarkup(rawText)) return joinedLines(rawText, true);
  return markupToPlainText(removeOverrideBlocks(joinedLines(rawText, false)));
}

std::u16string_view srtPlainTextView(std::u16string_view rawText, std::u16string& storage) {
  if (findUnit(rawText, u'\n') == npos && findUnit(rawText, u'\r') == npos &&
      trimView(rawText).size() == rawText.size() && !srtHasMarkup(rawText))
    return rawText;
  storage = srtPlainText(rawText);
  return storage;
}

CueList readSrt(std::u16string_view text) {
  CueList cues;
  cues.reserve(timingLineBound(text));
  forEachSrtBlock(text, [&](const SrtBlock& block) {
    addCue(cues, text, block);
    return true;
  });
  sortCuesByStart(cues);
  return cues;
}

CueList readSrtInPlace(std::u16string text) {
  CueList cues;
  cues.reserve(timingLineBound(text));
  // Each block is read when the next one is found, so that the last is known as the last.
  std::optional<SrtBlock> last;
  forEachSrtBlock(text, [&](const SrtBlock& block) {
    if (last) addCue(cues, text, *last);
    last = block;
    return true;
  });
  // A last cue without markup that fills nearly all the document (a file of one huge line)
  // is made in the document's storage: a copy would hold the text twice.
  if (last && hasValidTimes(*last) && fillsDocument(last->textEnd - last->textStart, text.size()) &&
      !srtHasMarkup(std::u16string_view(text).substr(last->textStart, last->textEnd - last->textStart))) {
    joinTrimmedLinesInPlace(text, last->textStart, last->textEnd);
    if (!text.empty()) cues.push_back(SubtitleCue{last->startMs, last->endMs, std::move(text), {}, {}, std::nullopt});
  } else if (last) {
    addCue(cues, text, *last);
  }
  sortCuesByStart(cues);
  return cues;
}

bool hasSrtCue(std::u16string_view text) {
  bool found = false;
  forEachSrtBlock(text, [&](const SrtBlock& block) {
    if (!hasValidTimes(block)) return true;
    const std::u16string_view raw = text.substr(block.textStart, block.textEnd - block.textStart);
    // Without markup, any character but white space shows.
    found = srtHasMarkup(raw) ? !srtPlainText(raw).empty()
                              : std::any_of(raw.begin(), raw.end(), [](char16_t c) { return !isSpace(c); });
    return !found;
  });
  return found;
}

}  // namespace tav
