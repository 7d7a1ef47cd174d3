#include "writers/dual_writer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <set>
#include <vector>

#include "markup/markup_spans.h"
#include "text/strings.h"
#include "text/styled_text.h"
#include "writers/ass_writer.h"
#include "writers/end_time.h"

namespace tav {
namespace {

// No real film shows more cues of one language at once. A piece where more show holds only the
// cues that start in it: every line still reaches the document, which grows with the cues
// rather than with the cues times the cues on screen.
constexpr size_t kMostShown = 8;  // of each language

struct Span {
  int64_t start = 0;
  int64_t end = 0;
  int language = 0;  // 0 first, 1 second
  size_t index = 0;  // in its own list
};

void appendSpans(const CueList& cues, int language, std::vector<Span>& spans) {
  for (size_t i = 0; i < cues.size(); ++i) {
    const int64_t start = std::max<int64_t>(cues[i].startMs, 0);
    const int64_t end = effectiveEndMs(cues, i);
    if (end > start) spans.push_back({start, end, language, i});
  }
}

// Appends the lines of `cue` as it shows them (its markup's styles, or its text plain), italic
// throughout with `italic`. Each line break is plain, so that every line closes its own tags.
void appendStyledLines(StyledText& out, const SubtitleCue& cue, bool italic) {
  StyledText spans = cue.markup.empty() ? StyledText() : markupSpans(cue.markup, false);
  if (spans.empty()) spans.push_back({cue.text, SpanStyle()});
  const auto put = [&](std::u16string_view text, const SpanStyle& style) {
    if (text.empty()) return;
    if (out.empty() || !(out.back().style == style)) out.push_back({{}, style});
    out.back().text.append(text);
  };
  if (!out.empty()) put(u"\n", SpanStyle());
  for (StyledSpan& span : spans) {
    span.style.italic = span.style.italic || italic;
    const std::u16string_view text = span.text;
    size_t pos = 0;
    for (size_t lf = findUnit(text, u'\n'); lf != std::u16string_view::npos; lf = findUnit(text, u'\n', pos)) {
      put(text.substr(pos, lf - pos), span.style);
      put(u"\n", SpanStyle());
      pos = lf + 1;
    }
    put(text.substr(pos), span.style);
  }
}

}  // namespace

CueList stackLanguages(const CueList& first, const CueList& second) {
  std::vector<Span> spans;
  appendSpans(first, 0, spans);
  appendSpans(second, 1, spans);
  std::vector<int64_t> cuts;
  cuts.reserve(spans.size() * 2);
  for (const Span& s : spans) {
    cuts.push_back(s.start);
    cuts.push_back(s.end);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });

  // The spans showing, in list order of their language, and the same by end, so that each
  // piece costs only what changes and what it shows.
  using Key = std::pair<int, size_t>;  // language, index
  std::set<Key> showing;
  size_t showingOf[2] = {0, 0};
  std::priority_queue<std::pair<int64_t, Key>, std::vector<std::pair<int64_t, Key>>, std::greater<>> byEnd;
  std::set<Key> started;  // the keys that start in the current piece
  size_t nextSpan = 0;
  CueList out;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const int64_t from = cuts[k], to = cuts[k + 1];
    while (!byEnd.empty() && byEnd.top().first <= from) {
      showing.erase(byEnd.top().second);
      --showingOf[byEnd.top().second.first];
      byEnd.pop();
    }
    started.clear();
    for (; nextSpan < spans.size() && spans[nextSpan].start == from; ++nextSpan) {
      const Key key{spans[nextSpan].language, spans[nextSpan].index};
      showing.insert(key);
      started.insert(key);
      ++showingOf[key.first];
      byEnd.push({spans[nextSpan].end, key});
    }
    if (showing.empty()) continue;
    SubtitleCue cue;
    cue.startMs = from;
    cue.endMs = to;
    StyledText lines;
    for (int language = 0; language < 2; ++language) {
      const std::set<Key>& shown = showingOf[language] <= kMostShown ? showing : started;
      for (auto it = shown.lower_bound({language, 0}); it != shown.end() && it->first == language; ++it)
        appendStyledLines(lines, language == 0 ? first[it->second] : second[it->second], language == 1);
    }
    if (lines.empty()) continue;
    cue.text = spansToSubRipTags(lines, SubRipText::Shown);
    cue.markup = spansToSubRipTags(lines, SubRipText::Escaped);
    if (!out.empty() && out.back().endMs == from && out.back().text == cue.text) {
      out.back().endMs = to;
      continue;
    }
    cue.language = Language();
    out.push_back(std::move(cue));
  }
  return out;
}

int32_t topFontSize(int32_t fontSize) { return std::max<int32_t>(10, int32_t(std::lround(double(fontSize) * 0.8))); }

std::u16string renderDualAss(const CueList& first, const CueList& second, int32_t playResX, int32_t playResY,
                             int32_t fontSize, const SmiStyleSheet& styleSheet) {
  const int32_t topSize = topFontSize(fontSize);
  // The header, the Default style and the events' format line as every ASS output has them;
  // the Top style goes after Default.
  std::u16string out = renderAssDialogues({}, {}, playResX, playResY, fontSize);
  std::u16string top = assStyleLine(u"Top", StyleState(), topSize);
  constexpr std::u16string_view kBottom = u",2,20,20,20,0\r\n";
  if (top.size() > kBottom.size() && std::u16string_view(top).substr(top.size() - kBottom.size()) == kBottom)
    top.replace(top.size() - kBottom.size(), kBottom.size(), u",8,20,20,20,0\r\n");
  out.insert(out.find(u"\r\n[Events]"), top);

  struct Event {
    int64_t start;
    int language;
    size_t index;
  };
  std::vector<Event> events;
  events.reserve(first.size() + second.size());
  for (size_t i = 0; i < first.size(); ++i) events.push_back({std::max<int64_t>(first[i].startMs, 0), 0, i});
  for (size_t i = 0; i < second.size(); ++i) events.push_back({std::max<int64_t>(second[i].startMs, 0), 1, i});
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
  for (const Event& e : events) {
    const CueList& cues = e.language == 0 ? first : second;
    out += u"Dialogue: 0,";
    out += formatAssTime(e.start);
    out.push_back(u',');
    out += formatAssTime(meetingEndMs(cues, e.index));
    out += e.language == 0 ? u",Default,,,,,," : u",Top,,,,,,";
    out += assDialogueText(cues[e.index], e.language == 0 ? fontSize : topSize, styleSheet);
    out += u"\r\n";
  }
  return out;
}

}  // namespace tav
