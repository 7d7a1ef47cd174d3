#include "readers/ass_reader.h"

#include <algorithm>
#include <optional>

#include "readers/ass_alignment.h"
#include "readers/ass_styles.h"
#include "text/strings.h"
#include "text/styled_text.h"

namespace tav {
namespace {

// The drawing mode an override block leaves: its last "\p" followed by digits decides
// ("\p0" ends drawing, any other number starts it); "\pos" or "\pbo" is no such tag.
bool drawingAfter(std::u16string_view block, bool drawing) {
  for (size_t i = block.find(u"\\p"); i != std::u16string_view::npos; i = block.find(u"\\p", i + 2)) {
    size_t d = i + 2;
    int64_t value = 0;
    while (d < block.size() && isDigit(block[d]) && value < 1000) value = value * 10 + (block[d++] - u'0');
    if (d > i + 2) drawing = value > 0;
  }
  return drawing;
}

// cleanAssText, with the text of drawings kept when `keepDrawings` is set.
std::u16string plainAssText(std::u16string_view text, bool keepDrawings) {
  // A single event may hold a whole file: a plain one is not walked.
  if (isPlainAssText(text)) return normalizeLines(text);
  // "\{[^}]*\}": each "{" with a "}" after it goes up to that first "}", except "\{", libass's
  // escape of a brace shown (appendAssEscapesDecoded). Once a "{" has no
  // "}" after it, no later one has either. Text drawn in drawing mode (from "{\p1}" to
  // "{\p0}" or the end) is shapes, not words: it goes too, unless asked for.
  thread_local std::u16string stripped, lines;  // reused: this runs once per event
  stripped.clear();
  size_t pos = 0;
  bool drawing = false;
  for (;;) {
    size_t open = text.find(u'{', pos);
    while (open != std::u16string_view::npos && open > 0 && text[open - 1] == u'\\') open = text.find(u'{', open + 1);
    if (open == std::u16string_view::npos) break;
    const size_t close = text.find(u'}', open + 1);
    if (close == std::u16string_view::npos) break;
    if (!drawing || keepDrawings) stripped.append(text.substr(pos, open - pos));
    drawing = drawingAfter(text.substr(open + 1, close - open - 1), drawing);
    pos = close + 1;
  }
  if (!drawing || keepDrawings) stripped.append(text.substr(pos));

  // The escapes of the text that is left, blocks removed (no block follows a backslash).
  lines.clear();
  appendAssEscapesDecoded(lines, stripped);
  std::u16string plain = normalizeLines(lines);
  // Buffers that one huge event grew are not held for the rest of the run.
  constexpr size_t kKeptCapacity = size_t(1) << 16;
  if (stripped.capacity() > kKeptCapacity) std::u16string().swap(stripped);
  if (lines.capacity() > kKeptCapacity) std::u16string().swap(lines);
  return plain;
}

}  // namespace

bool isPlainAssText(std::u16string_view text) {
  return findUnit(text, u'{') == std::u16string_view::npos && findUnit(text, u'\\') == std::u16string_view::npos;
}

std::u16string cleanAssText(std::u16string_view text) { return plainAssText(text, false); }

bool hasShownAssEvent(std::u16string_view document) {
  bool shown = false;
  forEachAssEvent(document, {}, [&](const AssEvent& event) {
    if (event.startMs < 0 || event.startMs >= event.endMs) return true;
    // A plain text shows when it holds more than white space; it is not copied to find that
    // out (a single event may hold a whole file).
    const std::u16string_view t = event.text;
    shown = isPlainAssText(t) ? std::any_of(t.begin(), t.end(), [](char16_t c) { return !isSpace(c); })
                              : !plainAssText(t, true).empty();
    return !shown;
  });
  return shown;
}

namespace {

// readAss; with `owned` (the string `text` views), a last event of plain text that fills
// nearly all of it is made in its storage instead of a copy of it.
CueList readAssCues(std::u16string_view text, std::u16string* owned) {
  CueList cues;
  const AssStyles styles = readAssStyles(text);
  const AssAlignments alignments = readAssAlignments(text);
  const auto alignmentOf = [&](const AssEvent& event) {
    return assEventAlignment(event.text, assStyleAlignment(alignments, event.style));
  };
  const auto add = [&](const AssEvent& event) {
    if (event.startMs < 0 || event.startMs >= event.endMs) return;
    std::u16string plain = cleanAssText(event.text);
    if (plain.empty()) return;
    // Styled events keep their styles as SubRip-style markup, which the writers show.
    std::u16string markup = assEventMarkup(event.text, assLineStyle(styles, event.style));
    reserveForNextCue(cues, event.lineEnd, text.size());
    cues.push_back(SubtitleCue{
        event.startMs, event.endMs, std::move(plain), std::move(markup), {}, std::nullopt, alignmentOf(event)});
  };
  // With `owned`, each event is read when the next one is found, so that the last is known.
  std::optional<AssEvent> last;
  forEachAssEvent(text, {}, [&](const AssEvent& event) {
    if (!owned) add(event);
    else if (last) add(*last);
    last = event;
    return true;
  });
  if (owned && last) {
    const std::u16string_view t = last->text;
    if (last->startMs >= 0 && last->startMs < last->endMs && fillsDocument(t.size(), text.size()) &&
        isPlainAssText(t)) {
      // A plain text is its own, lines normalised (cleanAssText); its markup is made first.
      std::u16string markup = assEventMarkup(t, assLineStyle(styles, last->style));
      const uint8_t alignment = alignmentOf(*last);
      const size_t start = size_t(t.data() - text.data());
      normalizeLinesInPlace(*owned, start, start + t.size());
      if (!owned->empty())
        cues.push_back(
            SubtitleCue{last->startMs, last->endMs, std::move(*owned), std::move(markup), {}, std::nullopt, alignment});
    } else {
      add(*last);
    }
  }
  sortCuesByStart(cues);
  return cues;
}

}  // namespace

CueList readAss(std::u16string_view text) { return readAssCues(text, nullptr); }

CueList readAssInPlace(std::u16string text) { return readAssCues(text, &text); }

}  // namespace tav
