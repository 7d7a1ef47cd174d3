#include "writers/smi_writer.h"

#include <algorithm>

#include "text/strings.h"

namespace tav {

std::u16string escapeHtml(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 16);
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::u16string toSamiText(std::u16string_view text) {
  const std::u16string escaped = escapeHtml(text);
  std::u16string out;
  out.reserve(escaped.size() + 16);
  for (char16_t c : escaped) {
    if (c == u'\n') out += u"<br>";
    else out.push_back(c);
  }
  return out;
}

std::u16string renderSmi(const CueList& cues) {
  std::u16string out = u"<SAMI>\r\n<BODY>\r\n";
  size_t size = out.size() + 32;
  for (const SubtitleCue& cue : cues) size += cue.text.size() + 48;
  out.reserve(size);
  for (const SubtitleCue& cue : cues) {
    out += u"<SYNC Start=";
    out += toDecimal(std::max(cue.startMs, 0));
    out += u"><P Class=KRCC>";
    out += toSamiText(cue.text);
    out += u"\r\n";
  }
  out += u"</BODY>\r\n</SAMI>\r\n";
  return out;
}

}  // namespace tav
