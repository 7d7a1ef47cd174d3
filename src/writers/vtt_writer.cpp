#include "writers/vtt_writer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "markup/colour.h"
#include "markup/sami_to_ass.h"
#include "readers/sami_plain_text.h"
#include "text/markup_tokens.h"
#include "text/strings.h"
#include "text/tag_attributes.h"
#include "writers/class_bold.h"
#include "writers/clock_time.h"
#include "writers/end_time.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

template <typename Out>
void appendEscaped(Out& out, std::u16string_view text) {
  // Runs without & < > are appended whole: a plain cue may hold a whole file.
  size_t copied = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c > u'>' || (c != u'&' && c != u'<' && c != u'>')) continue;  // most units are past '>'
    out.append(text.substr(copied, i - copied));
    out += c == u'&' ? u"&amp;" : c == u'<' ? u"&lt;" : u"&gt;";
    copied = i + 1;
  }
  out.append(text.substr(copied));
}

constexpr std::u16string_view kArrow = u" --> ";

struct Style {
  bool bold = false, italic = false, underline = false, strikeOut = false;
  std::u16string_view colourClass;  // "" for the default colour
  bool operator==(const Style&) const = default;
};

// The colour names that WebVTT and CSS share and every player knows, with their colours.
constexpr struct {
  std::u16string_view name;
  int32_t red, green, blue;
} kColourNames[] = {{u"white", 255, 255, 255}, {u"lime", 0, 255, 0},      {u"cyan", 0, 255, 255}, {u"red", 255, 0, 0},
                    {u"yellow", 255, 255, 0},  {u"magenta", 255, 0, 255}, {u"blue", 0, 0, 255},   {u"black", 0, 0, 0}};

}  // namespace

std::u16string_view nearestColourName(int32_t red, int32_t green, int32_t blue) {
  std::u16string_view nearest;
  int64_t best = -1;
  for (const auto& colour : kColourNames) {
    const int64_t dr = red - colour.red, dg = green - colour.green, db = blue - colour.blue;
    const int64_t distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best) {
      best = distance;
      nearest = colour.name;
    }
  }
  return nearest;
}

namespace {

// The colour class for a colour attribute value: the nearest colour name, "" for white (the
// default colour) or no colour.
std::u16string_view colourClassFor(std::u16string_view value) {
  const std::u16string ass = toAssColour(value);  // "&HBBGGRR&"
  if (ass.size() != 9) return {};
  const auto channel = [&](size_t at) { return hexDigitValue(ass[at]) * 16 + hexDigitValue(ass[at + 1]); };
  const std::u16string_view name = nearestColourName(channel(6), channel(4), channel(2));
  return name == u"white" ? std::u16string_view() : name;
}

// Writes styled lines straight into `out`: runs of one style in one set of tags, lines
// trimmed at both ends and empty ones dropped. Nothing of a line is written before its first
// non-space unit, and a line's spaces (with the style changes among them) wait for the next
// non-space unit, so that a line's trailing spaces and the runs of nothing but spaces at its
// end never reach `out`.
template <typename Out>
class StyledWriter {
 public:
  explicit StyledWriter(Out& out) : out_(out) {}

  // Whether anything was written.
  bool wroteAny() const { return wroteAny_; }

  // Decoded text of `style`; line ends in it are not line breaks.
  void text(const Style& style, std::u16string_view text) {
    size_t last = text.size();
    while (last > 0 && isSpace(text[last - 1])) --last;
    if (last == 0) {
      // Only spaces (or nothing): they wait, and a new style waits with them. A line starts
      // at its first non-space unit.
      if (!lineOpen_) return;
      if (pending_.empty() || !(pending_.back().style == style)) pending_.push_back({style, {}});
      pending_.back().spaces.append(text);
      return;
    }
    size_t first = 0;
    if (!lineOpen_) {
      while (isSpace(text[first])) ++first;
      if (wroteAny_) out_.push_back(u'\n');
      lineOpen_ = wroteAny_ = true;
    }
    for (const Pending& p : pending_) {
      switchTo(p.style);
      out_ += p.spaces;
    }
    pending_.clear();
    switchTo(style);
    appendEscaped(out_, text.substr(first, last - first));
    if (last < text.size()) pending_.push_back({style, std::u16string(text.substr(last))});
  }

  void lineBreak() {
    if (lineOpen_) closeRun();
    pending_.clear();
    lineOpen_ = false;
  }

 private:
  struct Pending {
    Style style;
    std::u16string spaces;
  };

  void switchTo(const Style& style) {
    if (runOpen_ && run_ == style) return;
    if (runOpen_) closeRun();
    run_ = style;
    runOpen_ = true;
    if (classed()) {
      out_ += u"<c";
      if (!run_.colourClass.empty()) {
        out_.push_back(u'.');
        out_ += run_.colourClass;
      }
      if (run_.strikeOut) out_ += u".strike";
      out_.push_back(u'>');
    }
    if (run_.bold) out_ += u"<b>";
    if (run_.italic) out_ += u"<i>";
    if (run_.underline) out_ += u"<u>";
  }

  void closeRun() {
    if (!runOpen_) return;
    if (run_.underline) out_ += u"</u>";
    if (run_.italic) out_ += u"</i>";
    if (run_.bold) out_ += u"</b>";
    if (classed()) out_ += u"</c>";
    runOpen_ = false;
  }

  bool classed() const { return !run_.colourClass.empty() || run_.strikeOut; }

  Out& out_;
  bool wroteAny_ = false;
  bool lineOpen_ = false;  // the line has a non-space unit written
  bool runOpen_ = false;   // run_'s opening tags are written, its closing ones not
  Style run_;
  std::vector<Pending> pending_;  // spaces since the line's last non-space unit, by style
};

// Raw text of `style`: line ends in it break lines, as in the other conversions of this markup.
template <typename Out>
void writeRawText(StyledWriter<Out>& writer, const Style& style, std::u16string_view raw) {
  size_t pos = 0;
  for (;;) {
    const size_t lf = findUnit(raw, u'\n', pos);
    std::u16string_view piece = raw.substr(pos, lf == npos ? npos : lf - pos);
    if (!piece.empty() && piece.back() == u'\r') piece.remove_suffix(1);
    if (!piece.empty()) {
      if (std::none_of(piece.begin(), piece.end(), [](char16_t c) { return c == u'&' || c == u'\r'; })) {
        writer.text(style, piece);
      } else {
        std::u16string decoded = decodeEntities(piece);
        // A line end written as a reference would end the cue at a blank line.
        std::replace_if(
            decoded.begin(), decoded.end(), [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
        writer.text(style, decoded);
      }
    }
    if (lf == npos) return;
    writer.lineBreak();
    pos = lf + 1;
  }
}

// vttStyledText appended to `out`; whether it wrote anything.
template <typename Out>
bool appendStyledText(Out& out, std::u16string_view markup, bool classBold) {
  StyledWriter<Out> writer(out);
  Style style;
  style.bold = classBold;
  std::vector<std::u16string_view> colours;  // one per open font tag
  // Text between tags, with its "{\...}" override blocks left out.
  const auto addText = [&](std::u16string_view text) {
    size_t pos = 0;
    for (size_t open = text.find(u"{\\"); open != npos; open = text.find(u"{\\", pos)) {
      const size_t close = findUnit(text, u'}', open + 2);
      if (close == npos) break;
      if (open > pos) writeRawText(writer, style, text.substr(pos, open - pos));
      pos = close + 1;
    }
    if (pos < text.size()) writeRawText(writer, style, text.substr(pos));
  };
  forEachMarkupToken(markup, [&](const MarkupToken& tag) {
    const bool closing = tag.kind == MarkupToken::Kind::Close;
    if (tag.kind == MarkupToken::Kind::Text) {
      addText(tag.text);
    } else if (tag.kind == MarkupToken::Kind::LineBreak) {
      writer.lineBreak();
    } else if (tag.isTag(u"b")) {
      style.bold = classBold || !closing;  // the class's bold holds through the cue's own tags
    } else if (tag.isTag(u"i")) {
      style.italic = !closing;
    } else if (tag.isTag(u"u")) {
      style.underline = !closing;
    } else if (tag.isTag(u"s") || tag.isTag(u"strike")) {
      style.strikeOut = !closing;
    } else if (tag.isTag(u"font")) {
      if (closing) {
        if (!colours.empty()) colours.pop_back();
      } else {
        const std::u16string_view value = attributeNamed(tag.attributes, u"color");
        colours.push_back(value.empty() ? style.colourClass : colourClassFor(value));
      }
      style.colourClass = colours.empty() ? std::u16string_view() : colours.back();
    }
  });
  writer.lineBreak();
  return writer.wroteAny();
}

}  // namespace

std::u16string formatVttTime(int64_t ms) {
  char16_t buffer[kClockTimeUnits];
  char16_t* start = putClockTime(std::end(buffer), ms, u'.');
  return std::u16string(start, std::end(buffer));
}

std::u16string vttStyledText(std::u16string_view markup, bool classBold) {
  std::u16string out;
  appendStyledText(out, markup, classBold);
  return out;
}

namespace {

// The cue's text with & < > escaped, in <b> with `classBold`.
template <typename Out>
void appendPlainCueText(Out& out, const SubtitleCue& cue, bool classBold) {
  if (classBold) out += u"<b>";
  appendEscaped(out, cue.text);
  if (classBold) out += u"</b>";
}

// vttCueText appended to `out`.
template <typename Out>
void appendCueText(Out& out, const SubtitleCue& cue, bool classBold) {
  if (cue.markup.empty() || !appendStyledText(out, cue.markup, classBold)) appendPlainCueText(out, cue, classBold);
}

}  // namespace

std::u16string_view vttCueSettings(const SubtitleCue& cue) {
  // Browsers place a cue by these; ffmpeg and the players built on it read past them.
  static constexpr std::u16string_view kSettings[] = {
      u" position:0% align:start",          u"",          u" position:100% align:end",
      u" line:50% position:0% align:start", u" line:50%", u" line:50% position:100% align:end",
      u" line:0 position:0% align:start",   u" line:0",   u" line:0 position:100% align:end"};
  return kSettings[shownAlignment(cue) - 1];
}

std::u16string vttCueText(const SubtitleCue& cue, bool classBold) {
  std::u16string out;
  appendCueText(out, cue, classBold);
  return out;
}

std::u16string renderVtt(const CueList& cues, const SmiStyleSheet& styleSheet) {
  OutputText out;
  writeVtt(cues, styleSheet, out);
  return out.takeUtf16();
}

void writeVtt(const CueList& cues, const SmiStyleSheet& styleSheet, OutputText& out) {
  // Reserved once at about its size: a cue's text as it stands (escapes are rare) or its
  // markup (whose tags are seldom shorter than WebVTT's), and room for its times, settings and
  // a bold class's tags. Each text is written straight into the output: a plain one may hold a
  // whole file.
  size_t size = 64;
  for (const SubtitleCue& cue : cues) size += (cue.markup.empty() ? cue.text.size() : cue.markup.size()) + 80;
  ClassBold classBold(styleSheet);
  out.reserve(size);
  out += u"WEBVTT\n";
  for (size_t i = 0; i < cues.size(); ++i) {
    // "\n" and both times, written back to front into one buffer and appended at once.
    char16_t line[2 * kClockTimeUnits + 6];
    char16_t* p = putClockTime(std::end(line), effectiveEndMs(cues, i), u'.');
    p = putBefore(p, kArrow);
    p = putClockTime(p, cues[i].startMs, u'.');
    p = putBefore(p, u"\n");
    out.append(p, size_t(std::end(line) - p));
    out += vttCueSettings(cues[i]);
    out.push_back(u'\n');
    appendCueText(out, cues[i], classBold(cues[i].className));
    out.push_back(u'\n');
  }
}

}  // namespace tav
