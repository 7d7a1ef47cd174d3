#include "writers/smi_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "readers/sami_plain_text.h"
#include "text/markup_tokens.h"
#include "text/strings.h"
#include "text/tag_attributes.h"
#include "writers/end_time.h"

namespace tav {
namespace {

// toDecimal appended in place, through a stack buffer: one per SYNC line, no temporary string.
void appendDecimal(OutputText& out, int64_t value) {
  char16_t digits[20];
  char16_t* const end = digits + 20;
  char16_t* p = end;
  uint64_t magnitude = value < 0 ? 0u - uint64_t(value) : uint64_t(value);
  do {
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = u'-';
  out.append(p, size_t(end - p));
}

// The tags a SAMI paragraph keeps, in the form it writes them.
constexpr std::u16string_view kKeptTags[] = {u"b", u"i", u"u", u"s", u"font"};

// The index in kKeptTags of the tag `token` writes ("strike" is written "s"); none for a tag
// the paragraph drops.
std::optional<size_t> keptTag(const MarkupToken& token) {
  if (token.isTag(u"strike")) return 3;
  for (size_t k = 0; k < std::size(kKeptTags); ++k)
    if (token.isTag(kKeptTags[k])) return k;
  return std::nullopt;
}

// Appends the opening tag `k` of kKeptTags: a font tag with only its color, size and face
// attributes, in that order, values quoted.
void appendOpeningTag(std::u16string& out, size_t k, std::u16string_view attributes) {
  out += u'<';
  out += kKeptTags[k];
  if (kKeptTags[k] == u"font") {
    const std::vector<TagAttribute> all = parseTagAttributes(attributes);
    for (std::u16string_view wanted : {u"color", u"size", u"face"}) {
      const auto found =
          std::find_if(all.begin(), all.end(), [&](const TagAttribute& a) { return equalsIgnoreCase(a.name, wanted); });
      if (found == all.end()) continue;
      out += u' ';
      out += wanted;
      out += u"=\"";
      out += escapeHtml(found->value);
      out += u'"';
    }
  }
  out += u'>';
}

void appendClosingTag(std::u16string& out, size_t k) {
  out += u"</";
  out += kKeptTags[k];
  out += u'>';
}

// Appends text between tags: entities decoded and the text escaped again (so "&amp;" stays
// "&amp;", never "&amp;amp;"), LF as "<br>", "{\...}" override blocks left out.
void appendText(std::u16string& out, std::u16string_view text) {
  size_t i = 0;
  bool unclosed = false;  // no "}" is left, so every later "{\" is text; keeps the scan linear
  while (i < text.size()) {
    if (!unclosed && text[i] == u'{' && i + 1 < text.size() && text[i + 1] == u'\\') {
      const size_t close = text.find(u'}', i + 2);
      if (close != std::u16string_view::npos) {
        i = close + 1;
        continue;
      }
      unclosed = true;
    }
    const size_t next = std::min(text.find(u'{', i + 1), text.size());
    out += toSamiText(decodeEntities(text.substr(i, next - i)));
    i = next;
  }
}

}  // namespace

namespace {

// Appends `text` with & < > " written as entities and, with `lineBreaks`, each LF as "<br>":
// runs of other characters are copied whole. `out` is a std::u16string or an OutputText.
template <typename Out>
void appendEscaped(Out& out, std::u16string_view text, bool lineBreaks) {
  size_t copied = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::u16string_view replacement;
    switch (text[i]) {
      case u'&': replacement = u"&amp;"; break;
      case u'<': replacement = u"&lt;"; break;
      case u'>': replacement = u"&gt;"; break;
      case u'"': replacement = u"&quot;"; break;
      case u'\n':
        if (lineBreaks) replacement = u"<br>";
        break;
      default: break;
    }
    if (replacement.empty()) continue;
    out.append(text.substr(copied, i - copied));
    out.append(replacement);
    copied = i + 1;
  }
  out.append(text.substr(copied));
}

}  // namespace

std::u16string escapeHtml(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 16);
  appendEscaped(out, text, false);
  return out;
}

std::u16string toSamiText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 16);
  appendEscaped(out, text, true);
  return out;
}

std::u16string srtMarkupToSami(std::u16string_view markup) {
  std::u16string out;
  out.reserve(markup.size() + 16);
  std::vector<size_t> open;  // the kept tags open, innermost last
  forEachMarkupToken(markup, [&](const MarkupToken& token) {
    if (token.kind == MarkupToken::Kind::Text) {
      appendText(out, token.text);
    } else if (token.kind == MarkupToken::Kind::LineBreak) {
      out += u"<br>";
    } else if (const std::optional<size_t> k = keptTag(token)) {
      if (token.kind == MarkupToken::Kind::Open) {
        appendOpeningTag(out, *k, token.attributes);
        open.push_back(*k);
        return;
      }
      // A closing tag is written as it comes (players nest as they will) when a tag of its
      // name is open; one that closes nothing is left out.
      const auto match = std::find(open.rbegin(), open.rend(), *k);
      if (match == open.rend()) return;
      appendClosingTag(out, *k);
      open.erase(std::next(match).base());
    }
  });
  // What the cue leaves open ends with it, not in a later paragraph.
  for (size_t j = open.size(); j-- > 0;) appendClosingTag(out, open[j]);
  return out;
}

SamiClass samiClassFor(Language language) {
  struct Known {
    std::string_view code;
    std::u16string_view name;
    std::u16string_view lang;
    std::u16string_view className;
  };
  static constexpr Known kKnown[] = {
      {"ko", u"Korean", u"ko-KR", u"KRCC"},     {"en", u"English", u"en-US", u"ENCC"},
      {"ja", u"Japanese", u"ja-JP", u"JPCC"},   {"jp", u"Japanese", u"ja-JP", u"JPCC"},
      {"zh", u"Chinese", u"zh-CN", u"ZHCC"},    {"fr", u"French", u"fr-FR", u"FRCC"},
      {"de", u"German", u"de-DE", u"DECC"},     {"es", u"Spanish", u"es-ES", u"ESCC"},
      {"it", u"Italian", u"it-IT", u"ITCC"},    {"pt", u"Portuguese", u"pt-PT", u"PTCC"},
      {"ru", u"Russian", u"ru-RU", u"RUCC"},    {"vi", u"Vietnamese", u"vi-VN", u"VICC"},
      {"th", u"Thai", u"th-TH", u"THCC"},       {"ar", u"Arabic", u"ar-SA", u"ARCC"},
      {"he", u"Hebrew", u"he-IL", u"HECC"},     {"el", u"Greek", u"el-GR", u"ELCC"},
      {"id", u"Indonesian", u"id-ID", u"IDCC"}, {"tr", u"Turkish", u"tr-TR", u"TRCC"},
  };
  for (const Known& known : kKnown)
    if (known.code == language.code())
      return {std::u16string(known.className), std::u16string(known.name), std::u16string(known.lang)};
  if (!language.determined()) return samiClassFor(Language::fromCode("ko"));
  // Any other code names itself: "xx" gives "XXCC", named and tagged "xx".
  const std::u16string code = language.segment();
  std::u16string upper;
  for (char16_t c : code) upper.push_back(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
  return {upper + u"CC", code, code};
}

static std::u16string samiHead(std::u16string_view title, const SamiClass& samiClass) {
  std::u16string out = u"<SAMI>\r\n<HEAD>\r\n<TITLE>";
  out += escapeHtml(title);
  out += u"</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n";
  out += u"P { margin-left:8pt; margin-right:8pt; margin-bottom:2pt; margin-top:2pt; text-align:center; }\r\n";
  out += u".";
  out += samiClass.className;
  out += u" { Name:";
  out += samiClass.name;
  out += u"; lang:";
  out += samiClass.lang;
  out += u"; SAMIType:CC; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
  return out;
}

std::u16string renderSmi(const CueList& cues, std::u16string_view title, Language language) {
  OutputText out;
  writeSmi(cues, title, language, out);
  return out.takeUtf16();
}

void writeSmi(const CueList& cues, std::u16string_view title, Language language, OutputText& out) {
  const SamiClass samiClass = samiClassFor(language);
  std::u16string syncTail = u"><P Class=";
  syncTail += samiClass.className;
  syncTail += u'>';

  // Each cue is on screen from its start through its effective end, and leaves one
  // millisecond later, or at its end when a later cue starts there (back-to-back cues meet).
  std::vector<int64_t> sortedStarts;
  sortedStarts.reserve(cues.size());
  for (const SubtitleCue& cue : cues) sortedStarts.push_back(std::max<int64_t>(cue.startMs, 0));
  std::sort(sortedStarts.begin(), sortedStarts.end());
  // A change is one key: its time (never negative) above the order it was made in, cue i's
  // entry 2i and its leaving 2i + 1. A plain sort then keeps the changes of one instant in
  // that order, as a stable sort would, without a buffer the size of the list; and a cue
  // enters before it leaves, even in the one case where both fall on one instant. When the
  // times (at most latestChange) do not fit above the orders, a key holds the time's rank
  // among the changes' distinct times instead, and `ranked` those times.
  const int orderBits = std::bit_width(cues.size() * 2);
  int64_t latestChange = 0;
  for (const SubtitleCue& cue : cues) latestChange = std::max({latestChange, cue.startMs, cue.endMs});
  latestChange = addMs(latestChange, 2001);  // the latest effective end, and a millisecond
  const bool packed = std::bit_width(uint64_t(latestChange)) + orderBits <= 64;
  std::vector<uint64_t> changes;
  changes.reserve(cues.size() * 2);
  for (size_t i = 0; i < cues.size(); ++i) {
    const int64_t start = std::max<int64_t>(cues[i].startMs, 0);
    const int64_t end = effectiveEndMs(cues, i);
    const bool meets = end > start && std::binary_search(sortedStarts.begin(), sortedStarts.end(), end);
    const int64_t leaves = std::max(meets ? end : addMs(end, 1), start);
    // Unpacked, the times wait in the keys until they are ranked.
    changes.push_back(packed ? uint64_t(start) << orderBits | (2 * i) : uint64_t(start));
    changes.push_back(packed ? uint64_t(leaves) << orderBits | (2 * i + 1) : uint64_t(leaves));
  }
  std::vector<int64_t> ranked;
  if (!packed) {
    ranked.assign(changes.begin(), changes.end());
    std::sort(ranked.begin(), ranked.end());
    ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
    for (size_t c = 0; c < changes.size(); ++c) {
      const auto rank = uint64_t(std::lower_bound(ranked.begin(), ranked.end(), int64_t(changes[c])) - ranked.begin());
      changes[c] = rank << orderBits | c;
    }
  }
  std::sort(changes.begin(), changes.end());
  const auto timeOf = [&](uint64_t change) {
    return packed ? int64_t(change >> orderBits) : ranked[size_t(change >> orderBits)];
  };
  const auto orderOf = [&](uint64_t change) { return size_t(change & ((uint64_t(1) << orderBits) - 1)); };

  // The cues on screen, in cue order; a few at a time, so a sorted vector. A styled cue's
  // paragraph is made when it enters (it may show in several SYNCs); a plain cue's is written
  // straight from its text (which may be a whole file).
  struct Shown {
    size_t cue;
    std::u16string paragraph;
  };
  std::vector<Shown> onScreen;
  const std::u16string head = samiHead(title, samiClass);
  size_t size = head.size() + 32;
  for (const SubtitleCue& cue : cues) size += std::max(cue.text.size(), cue.markup.size()) + 96;
  out.reserve(size);
  out += head;
  for (size_t c = 0; c < changes.size();) {
    const int64_t time = timeOf(changes[c]);
    for (; c < changes.size() && timeOf(changes[c]) == time; ++c) {
      const size_t cue = orderOf(changes[c]) / 2;
      const auto place = std::lower_bound(onScreen.begin(), onScreen.end(), cue,
                                          [](const Shown& shown, size_t value) { return shown.cue < value; });
      const bool shown = place != onScreen.end() && place->cue == cue;
      if ((orderOf(changes[c]) & 1) == 0) {
        if (!shown) {
          const std::u16string& markup = cues[cue].markup;
          onScreen.insert(place, Shown{cue, markup.empty() ? std::u16string() : srtMarkupToSami(markup)});
        }
      } else if (shown) {
        onScreen.erase(place);
      }
    }
    out += u"<SYNC Start=";
    appendDecimal(out, time);
    out += syncTail;
    if (onScreen.empty()) out += u"&nbsp;";
    bool first = true;
    for (const Shown& shown : onScreen) {
      if (!first) out += u"<br>";
      if (cues[shown.cue].markup.empty()) appendEscaped(out, cues[shown.cue].text, true);
      else out += shown.paragraph;
      first = false;
    }
    out += u"\r\n";
  }
  out += u"</BODY>\r\n</SAMI>\r\n";
}

}  // namespace tav
