/*
 * Builds the progress line's text and keeps it on standard error: show writes only on a terminal,
 * after half a second, and only when the text differs from shown_. erase and the destructor clear
 * it, and an empty shown_ means nothing is on screen, so erase then writes nothing.
 */
#include "app/progress_line.h"

#include "app/run.h"
#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

namespace {

constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr size_t kDefaultColumns = 80;
// "\r" back to the start of the line, ESC [ K erases to its end.
constexpr char16_t kRewind[] = u"\r\x1b[K";

}  // namespace

std::u16string progressText(size_t done, size_t found, size_t failures, std::u16string_view current, size_t columns) {
  std::u16string text = u"변환 중 " + toDecimal(int64_t(done)) + u"/" + toDecimal(int64_t(found));
  if (failures > 0) text += u", 실패 " + toDecimal(int64_t(failures));
  // One column stays free so the terminal does not wrap; a name needs room for ": ", the ellipsis
  // and at least one column.
  const size_t limit = columns > 1 ? columns - 1 : 0;
  const std::u16string name = escapeControls(current);
  if (name.empty() || displayColumns(text) + 3 >= limit) return text;
  text += u": ";
  const size_t room = limit - displayColumns(text);
  if (displayColumns(name) <= room) return text + name;
  // The end of the path names the file: "…/movie.smi".
  size_t from = name.size(), used = 1;
  // Walks back from the end while the ellipsis (used starts at 1) and the tail fit: with 22
  // columns, room is 7 and "films/series/a.smi" keeps "/a.smi".
  while (from > 0 && used + displayColumns(std::u16string_view(name).substr(from - 1, 1)) <= room)
    used += displayColumns(std::u16string_view(name).substr(--from, 1));
  // Never starts on the low half of a surrogate pair.
  if (from < name.size() && name[from] >= 0xDC00 && name[from] <= 0xDFFF) ++from;
  return text + u"…" + name.substr(from);
}

ProgressLine::ProgressLine()
    : terminal_(platform::standardErrorIsTerminal()), start_(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() { erase(); }

void ProgressLine::show(size_t done, size_t found, size_t failures, std::u16string_view current) {
  if (!terminal_ || std::chrono::steady_clock::now() - start_ < kQuietStart) return;
  const int columns = platform::standardErrorColumns();
  std::u16string text = progressText(done, found, failures, current, columns > 0 ? size_t(columns) : kDefaultColumns);
  if (text == shown_) return;
  platform::writeErrorText(kRewind + text);
  shown_ = std::move(text);
}

void ProgressLine::erase() {
  if (shown_.empty()) return;
  platform::writeErrorText(kRewind);
  shown_.clear();
}

}  // namespace tav
