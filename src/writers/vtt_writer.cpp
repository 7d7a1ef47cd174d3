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
    if (c != u'&' && c != u'<' && c != u'>') continue;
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

struct Run {
  Style style;
  std::u16string text;  // decoded, not escaped
};
using StyledLine = std::vector<Run>;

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

void appendText(std::vector<StyledLine>& lines, const Style& style, std::u16string_view raw) {
  // Raw line ends break lines too, as in the other conversions of this markup.
  size_t pos = 0;
  for (;;) {
    const size_t lf = raw.find(u'\n', pos);
    std::u16string_view piece = raw.substr(pos, lf == npos ? npos : lf - pos);
    if (!piece.empty() && piece.back() == u'\r') piece.remove_suffix(1);
    if (!piece.empty()) {
      std::u16string decoded = decodeEntities(piece);
      // A line end written as a reference would end the cue at a blank line.
      std::replace_if(
          decoded.begin(), decoded.end(), [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
      if (!lines.back().empty() && lines.back().back().style == style) lines.back().back().text += decoded;
      else lines.back().push_back({style, std::move(decoded)});
    }
    if (lf == npos) return;
    lines.emplace_back();
    pos = lf + 1;
  }
}

std::vector<StyledLine> styledLines(std::u16string_view markup, bool classBold) {
  std::vector<StyledLine> lines(1);
  Style style;
  style.bold = classBold;
  std::vector<std::u16string_view> colours;  // one per open font tag
  // Text between tags, with its "{\...}" override blocks left out.
  const auto addText = [&](std::u16string_view text) {
    size_t pos = 0;
    for (size_t open = text.find(u"{\\"); open != npos; open = text.find(u"{\\", pos)) {
      const size_t close = findUnit(text, u'}', open + 2);
      if (close == npos) break;
      if (open > pos) appendText(lines, style, text.substr(pos, open - pos));
      pos = close + 1;
    }
    if (pos < text.size()) appendText(lines, style, text.substr(pos));
  };
  forEachMarkupToken(markup, [&](const MarkupToken& tag) {
    const bool closing = tag.kind == MarkupToken::Kind::Close;
    if (tag.kind == MarkupToken::Kind::Text) {
      addText(tag.text);
    } else if (tag.kind == MarkupToken::Kind::LineBreak) {
      lines.emplace_back();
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

  // Lines trimmed at both ends, empty ones dropped.
  std::vector<StyledLine> out;
  for (StyledLine& line : lines) {
    while (!line.empty()) {
      std::u16string& t = line.front().text;
      size_t k = 0;
      while (k < t.size() && isSpace(t[k])) ++k;
      t.erase(0, k);
      if (!t.empty()) break;
      line.erase(line.begin());
    }
    while (!line.empty()) {
      std::u16string& t = line.back().text;
      while (!t.empty() && isSpace(t.back())) t.pop_back();
      if (!t.empty()) break;
      line.pop_back();
    }
    if (!line.empty()) out.push_back(std::move(line));
  }
  return out;
}

}  // namespace

std::u16string formatVttTime(int64_t ms) {
  char16_t buffer[kClockTimeUnits];
  char16_t* start = putClockTime(std::end(buffer), ms, u'.');
  return std::u16string(start, std::end(buffer));
}

std::u16string vttStyledText(std::u16string_view markup, bool classBold) {
  std::u16string out;
  for (const StyledLine& line : styledLines(markup, classBold)) {
    if (!out.empty()) out.push_back(u'\n');
    for (const Run& run : line) {
      const Style& s = run.style;
      const bool classed = !s.colourClass.empty() || s.strikeOut;
      if (classed) {
        out += u"<c";
        if (!s.colourClass.empty()) {
          out.push_back(u'.');
          out += s.colourClass;
        }
        if (s.strikeOut) out += u".strike";
        out.push_back(u'>');
      }
      if (s.bold) out += u"<b>";
      if (s.italic) out += u"<i>";
      if (s.underline) out += u"<u>";
      appendEscaped(out, run.text);
      if (s.underline) out += u"</u>";
      if (s.italic) out += u"</i>";
      if (s.bold) out += u"</b>";
      if (classed) out += u"</c>";
    }
  }
  return out;
}

namespace {

// vttStyledText of the cue's markup; empty for a cue to write as plain text.
std::u16string styledCueText(const SubtitleCue& cue, bool classBold) {
  if (cue.markup.empty()) return {};
  return vttStyledText(cue.markup, classBold);
}

// The cue's text with & < > escaped, in <b> with `classBold`.
template <typename Out>
void appendPlainCueText(Out& out, const SubtitleCue& cue, bool classBold) {
  if (classBold) out += u"<b>";
  appendEscaped(out, cue.text);
  if (classBold) out += u"</b>";
}

// The size appendPlainCueText writes.
size_t plainCueTextSize(const SubtitleCue& cue, bool classBold) {
  size_t size = cue.text.size() + (classBold ? 7 : 0);
  for (char16_t c : cue.text) size += c == u'&' ? 4 : c == u'<' || c == u'>' ? 3 : 0;
  return size;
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
  std::u16string out = styledCueText(cue, classBold);
  if (out.empty()) appendPlainCueText(out, cue, classBold);
  return out;
}

std::u16string renderVtt(const CueList& cues, const SmiStyleSheet& styleSheet) {
  OutputText out;
  writeVtt(cues, styleSheet, out);
  return out.takeUtf16();
}

void writeVtt(const CueList& cues, const SmiStyleSheet& styleSheet, OutputText& out) {
  // The styled texts are made first, so that the output is reserved once at its size; a plain
  // text is written straight from its cue (which may hold a whole file). Only cues with markup
  // have a styled text (empty when it is to be written plain): one for each of a long film's
  // plain cues would outweigh their text.
  std::vector<std::u16string> styled;
  styled.reserve(
      size_t(std::count_if(cues.begin(), cues.end(), [](const SubtitleCue& cue) { return !cue.markup.empty(); })));
  std::vector<bool> bold(cues.size());
  ClassBold classBold(styleSheet);
  size_t size = 64;
  for (size_t i = 0; i < cues.size(); ++i) {
    bold[i] = classBold(cues[i].className);
    const std::u16string* text = nullptr;
    if (!cues[i].markup.empty()) text = &styled.emplace_back(styledCueText(cues[i], bold[i]));
    size += (text == nullptr || text->empty() ? plainCueTextSize(cues[i], bold[i]) : text->size()) + 32 +
            vttCueSettings(cues[i]).size();
  }
  out.reserve(size);
  out += u"WEBVTT\n";
  size_t next = 0;  // the next of styled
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
    const std::u16string* text = cues[i].markup.empty() ? nullptr : &styled[next++];
    if (text == nullptr || text->empty()) appendPlainCueText(out, cues[i], bold[i]);
    else out += *text;
    out.push_back(u'\n');
  }
}

}  // namespace tav
