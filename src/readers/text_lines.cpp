/*
 * Finds one line at LF, CR LF or a lone CR, and fits a millisecond count into 32 bits or gives -1.
 */
#include "readers/text_lines.h"

#include <limits>

namespace tav {

TextLine lineAt(std::u16string_view document, size_t pos) {
  TextLine line;
  line.start = pos;
  size_t end = pos;
  while (end < document.size() && document[end] != u'\n' && document[end] != u'\r') ++end;
  line.contentEnd = end;
  // With no line end left, next stays at the document's end; "a\r\nb" from 0 gives contentEnd 1,
  // next 3.
  if (end == document.size()) line.next = end;
  else if (document[end] == u'\r' && end + 1 < document.size() && document[end + 1] == u'\n') line.next = end + 2;
  else line.next = end + 1;
  return line;
}

int32_t fitOrMinusOne(int64_t ms) { return ms > std::numeric_limits<int32_t>::max() ? -1 : int32_t(ms); }

}  // namespace tav
