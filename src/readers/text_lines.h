// The lines of a timed-text document (SubRip, WebVTT) as players split them, and the time fit
// their readers share. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tav {

// One line, in code-unit offsets.
struct TextLine {
  size_t start = 0;
  size_t contentEnd = 0;  // before the line's LF, CR LF or lone CR
  size_t next = 0;        // where the next line starts: after the line end, or the document's end
};

// The line that starts at `pos` (before the document's end): it ends at its first CR or LF, a
// CR LF pair being one line end, or at the end of the document.
TextLine lineAt(std::u16string_view document, size_t pos);

// The milliseconds as a signed 32-bit count, or -1 when they do not fit (never negative).
int32_t fitOrMinusOne(int64_t ms);

}  // namespace tav
