#include "readers/srt_reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "readers/ass_alignment.h"
#include "readers/clock_time_parse.h"
#include "readers/sami_plain_text.h"
#include "readers/text_lines.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

// A timing line that cannot be read is still a timing line: it opens a block.
enum class LineKind { Number, Timing, UnreadTiming, Text };

// A non-blank line, classified, with what follows it up to the next non-blank line.
struct Line {
  size_t start = 0;
  size_t contentEnd = 0;  // before the line's "\n", "\r\n" or lone "\r"
  size_t number = 0;      // 1-based
  LineKind kind = LineKind::Text;
  TimingLine timing;                  // a Timing line's times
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
  bool timingLine(size_t ahead) const {
    return at(ahead).kind == LineKind::Timing || at(ahead).kind == LineKind::UnreadTiming;
  }
  // A number line is one whose next non-blank line is a timing line.
  bool numberLine(size_t ahead) const {
    return at(ahead).kind == LineKind::Number && has(ahead + 1) && timingLine(ahead + 1);
  }
  bool opensCue(size_t ahead) const { return timingLine(ahead) || numberLine(ahead); }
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
      ++lineNumber_;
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
      line.number = lineNumber_;
      if (const std::optional<TimingLine> timing = parseSrtTimingLine(trimmed)) {
        line.kind = LineKind::Timing;
        line.timing = *timing;
      } else if (looksLikeTimingLine(trimmed)) {
        line.kind = LineKind::UnreadTiming;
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
  size_t lineNumber_ = 0;         // of the line last read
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

// What a first look at a document's timing lines finds: how its short fractions are meant,
// and how many lines hold a '>', which every readable timing line does (its arrow). Lists
// reserved by that count grow by doubling (which holds the old and new storage at once: three
// times the list at the worst) only for timing lines that cannot be read and hold none.
struct TimingScan {
  ShortFraction shortFraction = ShortFraction::Decimal;
  size_t arrowLines = 0;
};

TimingScan scanTimings(std::u16string_view doc) {
  TimingScan scan;
  FractionWidths widths;
  // Each line holding a '>', the rarer of an arrow's characters, found through findUnit; `done`
  // is 0 or at the line break after the last line looked at.
  size_t done = 0;
  for (size_t at = findUnit(doc, u'>'); at != npos; at = findUnit(doc, u'>', done)) {
    size_t start = at;
    while (start > done && doc[start - 1] != u'\n' && doc[start - 1] != u'\r') --start;
    const TextLine line = lineAt(doc, start);
    ++scan.arrowLines;
    if (const std::optional<TimingLine> timing =
            parseSrtTimingLine(trimView(doc.substr(start, line.contentEnd - start)))) {
      widths.add(timing->start);
      widths.add(timing->end);
    }
    done = line.contentEnd;
  }
  scan.shortFraction = widths.shortFraction();
  return scan;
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
  const uint8_t alignment = lines.empty() ? 0 : srtAlignment(lines);
  cues.push_back(
      SubtitleCue{block.startMs, block.endMs, std::move(plain), std::move(lines), {}, std::nullopt, alignment});
}

}  // namespace

namespace {

// forEachSrtBlock with the document's first look taken.
void forEachBlock(std::u16string_view doc, const TimingScan& scan, const std::function<bool(const SrtBlock&)>& visit) {
  NonBlankLines lines(doc);
  size_t lastNonBlankEnd = npos;  // of the last line outside every block, number lines aside
  while (lines.has(0)) {
    const Line timing = lines.at(0);
    if (!lines.timingLine(0)) {
      if (!lines.numberLine(0)) lastNonBlankEnd = timing.contentEnd;
      lines.pop();
      continue;
    }
    lines.pop();
    SrtBlock block;
    block.start = lastNonBlankEnd == npos ? 0 : lastNonBlankEnd;
    block.timingStart = timing.start;
    block.timingEnd = timing.contentEnd;
    block.timingLine = timing.number;
    if (timing.kind == LineKind::Timing) {
      block.startMs = clockMs(timing.timing.start, scan.shortFraction);
      block.endMs = clockMs(timing.timing.end, scan.shortFraction);
    }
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

// Counts the block's timing line in `notes`, and lists it when it is not understood, with its
// cue when its text shows anything.
void noteBlock(ReadNotes* notes, std::u16string_view doc, const SrtBlock& block) {
  if (notes == nullptr) return;
  ++notes->timingLines;
  if (hasValidTimes(block)) return;
  notes->unreadTimings.push_back(
      {block.timingLine, std::u16string(doc.substr(block.timingStart, block.timingEnd - block.timingStart))});
  std::u16string storage;
  if (!srtPlainTextView(doc.substr(block.textStart, block.textEnd - block.textStart), storage).empty())
    ++notes->unreadCues;
}

}  // namespace

void forEachSrtBlock(std::u16string_view doc, const std::function<bool(const SrtBlock&)>& visit) {
  forEachBlock(doc, scanTimings(doc), visit);
}

std::vector<SrtBlock> scanSrtBlocks(std::u16string_view doc) {
  std::vector<SrtBlock> blocks;
  const TimingScan scan = scanTimings(doc);
  blocks.reserve(scan.arrowLines);
  forEachBlock(doc, scan, [&](const SrtBlock& block) {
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

uint8_t srtAlignment(std::u16string_view rawText) {
  for (size_t pos = 0; pos < rawText.size();) {
    const char16_t c = rawText[pos];
    if (isSpace(c)) {
      ++pos;
    } else if (c == u'<' && styleTagAt(rawText, pos)) {
      pos = rawText.find(u'>', pos) + 1;  // styleTagAt found one
    } else if (c == u'{' && pos + 1 < rawText.size() && rawText[pos + 1] == u'\\') {
      const size_t close = rawText.find(u'}', pos + 2);
      if (close == npos) return 0;
      if (const uint8_t alignment = assOverrideAlignment(rawText.substr(pos, close + 1 - pos))) return alignment;
      pos = close + 1;
    } else {
      return 0;
    }
  }
  return 0;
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

CueList readSrt(std::u16string_view text, ReadNotes* notes) {
  CueList cues;
  const TimingScan scan = scanTimings(text);
  cues.reserve(scan.arrowLines);
  forEachBlock(text, scan, [&](const SrtBlock& block) {
    noteBlock(notes, text, block);
    addCue(cues, text, block);
    return true;
  });
  sortCuesByStart(cues);
  return cues;
}

CueList readSrtInPlace(std::u16string text, ReadNotes* notes) {
  CueList cues;
  const TimingScan scan = scanTimings(text);
  cues.reserve(scan.arrowLines);
  // Each block is read when the next one is found, so that the last is known as the last.
  std::optional<SrtBlock> last;
  forEachBlock(text, scan, [&](const SrtBlock& block) {
    noteBlock(notes, text, block);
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
