#include <algorithm>
#include <numeric>
#include <optional>

#include "cleanup/same_format.h"
#include "readers/ass_reader.h"
#include "text/strings.h"

namespace tav {

std::vector<Span> assCreditSpans(std::u16string_view document) {
  // The events the reader makes cues of, in the order of their starts as conversion sees
  // them, so that both find the same credits. A cut line takes its line feed along and
  // leaves no blank line behind. Drawings and lines that show no words are never cut.
  std::vector<AssEvent> events;
  forEachAssEvent(document, {.reopenEvents = true, .firstTextColumn = true}, [&](const AssEvent& event) {
    if (event.startMs >= 0 && event.startMs < event.endMs) events.push_back(event);
    return true;
  });
  // An event's plain text is made only when a credit run reaches it.
  const std::vector<size_t> order = startOrder(events.size(), [&](size_t i) { return events[i].startMs; });
  std::vector<std::optional<std::u16string>> texts(events.size());
  auto textOf = [&](size_t i) -> std::u16string_view {
    const std::u16string_view text = events[i].text;
    // A plain line, trimmed, is its own plain text: it is not copied (a single event may
    // hold a whole file).
    if (isPlainAssText(text) && findUnit(text, u'\n') == std::u16string_view::npos &&
        trimView(text).size() == text.size())
      return text;
    if (!texts[i]) texts[i] = cleanAssText(text);
    return *texts[i];
  };
  std::vector<Span> spans;
  for (size_t i : creditRunItems(order, textOf)) spans.push_back({events[i].lineStart, events[i].lineEnd});
  return spans;
}

std::u16string cleanAssCredits(std::u16string_view document) { return cutRanges(document, assCreditSpans(document)); }

}  // namespace tav
