#include "cleanup/credit.h"

#include <algorithm>
#include <array>

#include "cleanup/staff_credit.h"
#include "text/regex.h"
#include "text/release_tags.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr std::array<std::u16string_view, 28> kCreditPhrases = {
    u"smi by", u"sub by", u"subtitle by", u"sync by", u"sync correction by",
    u"sync corrections by", u"correction by", u"corrections by", u"provided by", u"modify by",
    u"modified by", u"converted by", u"conversion by", u"encoded by", u"edited by",
    u"ripped by", u"downloaded from", u"download from", u"ripped from", u"번역 by",
    u"자막 by", u"제작 by", u"싱크 by", u"수정 by", u"변환 by", u"제공 by", u"자막제작",
    u"한글자막"};

// The short-cue keywords. Korean ones count anywhere, even inside a word. A Latin one counts
// only on a word of Latin letters of its own: one of its listed forms, or, for the stems
// with an empty form list, any word that begins with it. So 'script', 'class trip',
// 'subway' and 'smile' count nothing.
struct CreditKeyword {
  std::u16string_view keyword;
  std::array<std::u16string_view, 5> forms{};  // none: any word beginning with it
  bool latin = true;
};

const std::array<CreditKeyword, 20>& creditKeywords() {
  static const std::array<CreditKeyword, 20> keywords = {{
      {u"변환", {}, false}, {u"제작", {}, false}, {u"수정", {}, false}, {u"싱크", {}, false},
      {u"번역", {}, false}, {u"자막", {}, false}, {u"제공", {}, false}, {u"전달", {}, false},
      {u"sub", {u"sub", u"subs", u"subtitle", u"subtitles", u"subbed"}},
      {u"smi", {u"smi"}},
      {u"srt", {u"srt"}},
      {u"ass", {u"ass"}},
      {u"subtitle", {u"subtitle", u"subtitles"}},
      {u"convert", {}},
      {u"conversion", {}},
      {u"encode", {}},
      {u"encoded", {}},
      {u"sync", {u"sync", u"syncs", u"synced", u"syncing"}},
      {u"translat", {}},
      {u"rip", {u"rip", u"ripped", u"ripper", u"ripping"}},
  }};
  return keywords;
}

// Advertisement sentences of download sites, matched in the normalised text.
constexpr std::array<std::u16string_view, 6> kAdvertPhrases = {
    u"advertise your product or brand", u"become vip member", u"remove all ads",
    u"please rate this subtitle", u"watch any video online with open subtitles",
    u"help other users to choose the best subtitles"};

// isCreditText's windows hold every phrase whole (see there).
constexpr bool phrasesFitOverlap() {
  const auto fits = [](std::u16string_view p) { return p.size() < kCreditTextOverlap - 1; };
  return std::all_of(kCreditPhrases.begin(), kCreditPhrases.end(), fits) &&
         std::all_of(kAdvertPhrases.begin(), kAdvertPhrases.end(), fits);
}
static_assert(phrasesFitOverlap());

bool isLatinLetter(char16_t c) { return c >= u'a' && c <= u'z'; }

// The English word "subtitle(s)" is dialogue as often as a credit ("Testing our subtitle
// converter."): it counts as a keyword only beside a staff role, or standing alone.
bool isSubtitleWord(std::u16string_view word) { return word == u"subtitle" || word == u"subtitles"; }

// Words of subtitle staff roles, the sign that makes "subtitle" a credit.
bool isStaffRoleWord(std::u16string_view word) {
  static constexpr std::array<std::u16string_view, 19> kRoles = {
      u"timing",      u"timings",      u"timer",      u"encode",     u"encoded",     u"encoder",     u"encoding",
      u"translation", u"translations", u"translated", u"translator", u"translators", u"typesetting", u"typeset",
      u"typesetter",  u"editing",      u"edited",     u"editor",     u"qc"};
  return std::find(kRoles.begin(), kRoles.end(), word) != kRoles.end();
}

// True when the Latin words of the normalised text let "subtitle(s)" count: a staff role
// word among them, or the text is that word alone.
bool subtitleWordsCount(std::u16string_view normalized) {
  if (isSubtitleWord(normalized)) return true;
  size_t i = 0;
  while (i < normalized.size()) {
    size_t end = i;
    while (end < normalized.size() && normalized[end] != u' ') ++end;
    if (isStaffRoleWord(normalized.substr(i, end - i))) return true;
    i = end + 1;
  }
  return false;
}

// True when `keyword` counts in the normalised text (see CreditKeyword); "subtitle" and
// "subtitles" are no form of any keyword unless `subtitleWords`.
bool keywordCounts(const CreditKeyword& k, std::u16string_view normalized, bool subtitleWords) {
  if (!k.latin) return normalized.find(k.keyword) != std::u16string_view::npos;
  size_t i = 0;
  while (i < normalized.size()) {
    if (!isLatinLetter(normalized[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < normalized.size() && isLatinLetter(normalized[end])) ++end;
    const std::u16string_view word = normalized.substr(i, end - i);
    if (!subtitleWords && isSubtitleWord(word)) {
      i = end;
      continue;
    }
    if (k.forms[0].empty() ? word.starts_with(k.keyword)
                           : std::find(k.forms.begin(), k.forms.end(), word) != k.forms.end())
      return true;
    i = end;
  }
  return false;
}

// The units normalizeReleaseName keeps (after lowering A-Z); every other run is one space.
bool isReleaseNameUnit(char16_t c) { return (c >= u'0' && c <= u'9') || isLatinLetter(c); }

// True when releaseYearOfName finds a year in the line's normalised release name: digits are
// kept as they are, so its "19dd" or "20dd" is four digits side by side in the line itself.
bool holdsReleaseYear(std::u16string_view line) {
  for (size_t i = 0; i + 4 <= line.size(); ++i)
    if (((line[i] == u'1' && line[i + 1] == u'9') || (line[i] == u'2' && line[i + 1] == u'0')) &&
        isDigit(line[i + 2]) && isDigit(line[i + 3]))
      return true;
  return false;
}

// A line that is a release name ('Title.2013.720p.BluRay.x264-GROUP'): one run without white
// space whose release-name words hold two different release tags, or one and a year. The
// words are those of normalizeReleaseName(line), read off the line itself: a line of any
// length is not copied.
bool isReleaseNameLine(std::u16string_view line) {
  line = trimView(line);
  if (line.empty()) return false;
  for (char16_t c : line)
    if (isSpace(c)) return false;
  // Release tags are a few units long; a longer word is none and is not looked up.
  constexpr size_t kLongestTag = 16;
  char16_t word[kLongestTag];
  char16_t firstTag[kLongestTag];
  size_t firstTagSize = 0;
  int tags = 0;
  size_t i = 0;
  while (i < line.size()) {
    if (!isReleaseNameUnit(lowerAscii(line[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && isReleaseNameUnit(lowerAscii(line[end]))) ++end;
    if (end - i <= kLongestTag) {
      std::transform(line.begin() + i, line.begin() + end, word, lowerAscii);
      const std::u16string_view w(word, end - i);
      if (isReleaseTagWord(w) && w != std::u16string_view(firstTag, firstTagSize)) {
        if (++tags == 2) return true;
        std::copy(w.begin(), w.end(), firstTag);
        firstTagSize = w.size();
      }
    }
    i = end;
  }
  return tags == 1 && holdsReleaseYear(line);
}

bool holdsReleaseNameLine(std::u16string_view text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t lf = text.find(u'\n', start);
    if (lf == std::u16string_view::npos) lf = text.size();
    if (isReleaseNameLine(text.substr(start, lf - start))) return true;
    start = lf + 1;
  }
  return false;
}

// Chinese fansub credit lines: a group's name ("…字幕组"), "字幕由…" (subtitles by), or the
// staff roles (translation, proofreading, timing, encoding, effects), simplified or
// traditional, as a label before a colon or two of them in one line.
bool isChineseCreditText(std::u16string_view text) {
  static constexpr std::array<std::u16string_view, 3> kGroup = {u"字幕组", u"字幕組", u"字幕由"};
  static constexpr std::array<std::u16string_view, 11> kRoles = {
      u"翻译", u"翻譯", u"校对", u"校對", u"时间轴", u"時間軸", u"时轴", u"時軸", u"压制", u"壓制", u"特效"};
  for (std::u16string_view group : kGroup)
    if (text.find(group) != std::u16string_view::npos) return true;
  int roles = 0;
  for (std::u16string_view role : kRoles) {
    const size_t at = text.find(role);
    if (at == std::u16string_view::npos) continue;
    ++roles;
    size_t after = at + role.size();
    while (after < text.size() && isSpace(text[after])) ++after;
    if (after < text.size() && (text[after] == u':' || text[after] == u'：')) return true;
  }
  return roles >= 2;
}

bool isWordUnit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= 0xAC00 && c <= 0xD7A3);
}

// The words of `text` as normalizeCreditText keeps them (runs of 0-9, a-z, A-Z and Hangul).
size_t wordCount(std::u16string_view text) {
  size_t words = 0;
  bool inWord = false;
  for (char16_t c : text) {
    const bool unit = isWordUnit(lowerAscii(c));
    if (unit && !inWord) ++words;
    inWord = unit;
  }
  return words;
}

// A credit names its maker or site and little else; dialogue that mentions an address or a
// "by" says more around it. These are the most words a credit holds beside its sign.
constexpr size_t kWordsBesideAddress = 3;
constexpr size_t kWordsAfterBy = 3;
constexpr size_t kWordsOfShortByCredit = 5;

// True when some match of `address` (an e-mail or web address) is the sign of a credit: apart
// from it the cue holds at most a few words, or a credit keyword ("Download subtitles at …").
// "Email me at john@example.com tonight." and "I downloaded it from www.example.com" are
// dialogue.
bool addressIsCredit(const Regex& address, std::u16string_view text, bool holdsKeyword) {
  RegexMatch m;
  size_t from = 0;
  while (from <= text.size() && address.search(text, from, m)) {
    // The address is the whole run without white space that the match is in ("www.e" of
    // "www.example.com/x").
    size_t start = m.position(), end = m.end();
    while (start > 0 && !isSpace(text[start - 1])) --start;
    while (end < text.size() && !isSpace(text[end])) ++end;
    if (holdsKeyword || wordCount(text.substr(0, start)) + wordCount(text.substr(end)) <= kWordsBesideAddress)
      return true;
    from = std::max(end, m.position() + 1);
  }
  return false;
}

// True when the normalised `window` holds a credit keyword (any one; "subtitle" counts).
bool holdsCreditKeyword(std::u16string_view normalized) {
  for (const CreditKeyword& keyword : creditKeywords())
    if (keywordCounts(keyword, normalized, true)) return true;
  return false;
}

// Words of a normalised text (single spaces between words) from `from` on.
size_t normalizedWordsFrom(std::u16string_view normalized, size_t from) {
  if (from >= normalized.size()) return 0;
  const std::u16string_view rest = trimView(normalized.substr(from));
  return rest.empty() ? 0 : size_t(std::count(rest.begin(), rest.end(), u' ')) + 1;
}

}  // namespace

std::u16string normalizeCreditText(std::u16string_view text) {
  // One pass does what replacing "[^0-9a-z가-힣]+" by a space and trimming would.
  std::u16string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (char16_t c : text) {
    c = lowerAscii(c);
    if (isWordUnit(c)) {
      if (pendingSpace && !out.empty()) out.push_back(u' ');
      pendingSpace = false;
      out.push_back(c);
    } else {
      pendingSpace = true;
    }
  }
  return out;
}

bool isCreditText(std::u16string_view text) { return isCreditTextInWindows(text, kCreditTextWindow); }

bool isCreditTextInWindows(std::u16string_view text, size_t windowSize) {
  static const Regex email(u"[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}", Regex::kIgnoreCase);
  static const Regex englishBy(
      u"\\b(sync|timing|correction|corrections|modify|modified|provided|converted|conversion|"
      u"subtitle|encode|encoded|edit|edited|rip|ripped)\\s+by\\b");
  static const Regex koreanBy(u"\\b(제작|수정|변환|싱크|제공|번역)\\s*by\\b");
  static const Regex label(
      u"^\\s*(자막|번역|제작|싱크|수정|변환|제공|sub|smi|srt|ass|subtitle|translat\\w*|encode\\w*|"
      u"sync|rip\\w*)\\s*[:：]",
      Regex::kIgnoreCase);
  // www.…, http(s)://…, or a host name ending in a top-level domain that download sites use;
  // dots must stand between letters or digits, so 'Wait...to' and 'No.Me' are not addresses.
  // "www. Qsubs. net": spaces around the dots of an address that starts with www.
  static const Regex webAddress(
      u"\\bwww\\.[a-z0-9-]|\\bwww\\s*\\.\\s*[a-z0-9-]+\\s*\\.\\s*[a-z]{2,}\\b|\\bhttps?://[a-z0-9]|"
      u"(?<![a-z0-9.-])[a-z0-9][a-z0-9-]*(?:\\.[a-z0-9-]+)*\\."
      u"(?:com|net|org|info|biz|link|kr|jp|cn|ru|de|fr|uk|eu|tv|cc|io|ws|xyz|site|online)"
      u"(?![a-z0-9])",
      Regex::kIgnoreCase);
  // Any other country-code or generic top-level domain ("MovieZone.cz"), written as addresses
  // are: its letters in lower case, a name of two or more characters with a letter before it. A capital
  // after the dot is a sentence ('Yes.No', 'No.Me'), not an address.
  static const Regex otherDomain(
      u"(?<![A-Za-z0-9.-])(?=[A-Za-z0-9-]*[A-Za-z])[A-Za-z0-9][A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*\\."
      u"(?:[a-z]{2}|app|asia|bid|blog|club|cloud|dev|download|edu|fun|gov|live|media|mobi|movie|"
      u"name|news|one|pro|shop|space|store|stream|tech|top|travel|video|vip|website|win)"
      u"(?![A-Za-z0-9])");
  // An attribution: "Subtitles by Kim", "subtitled by …", "English subtitles: …".
  static const Regex subtitleAttribution(u"\\b(subtitles?|subtitled)\\s*(by\\b|[:：])", Regex::kIgnoreCase);
  // '… by NAME' with a word of subtitle work right before the 'by'.
  static const Regex subtitleWorkBy(
      u"\\b(fixes|checks|resync|subtitles|translated|transcript|timing|synced)\\s+by\\s+\\S");

  if (isChineseCreditText(text) || isStaffCreditText(text)) return true;
  // Every test below needs a word; without one the normalised text is empty.
  if (std::none_of(text.begin(), text.end(), [](char16_t c) { return isWordUnit(lowerAscii(c)); })) return false;
  // These patterns ignore case, so they read the text itself rather than a lower-cased copy.
  const std::u16string_view trimmed = trimView(text);
  if (label.contains(trimmed) || subtitleAttribution.contains(trimmed)) return true;
  if (email.contains(trimmed) || webAddress.contains(trimmed) || otherDomain.contains(trimmed)) {
    // A keyword is looked for only in a short cue: a long one is dialogue around its address.
    const bool holdsKeyword = trimmed.size() <= kCreditTextWindow && holdsCreditKeyword(normalizeCreditText(trimmed));
    if (addressIsCredit(email, trimmed, holdsKeyword) || addressIsCredit(webAddress, trimmed, holdsKeyword) ||
        addressIsCredit(otherDomain, trimmed, holdsKeyword))
      return true;
  }
  const size_t words = wordCount(trimmed);
  // The normalised text N is tested a window at a time rather than copied whole. Every phrase
  // and every match of the patterns below in N is shorter than kLongestMatch (N has no runs
  // of spaces, so "\s+" is one space), and the patterns look at most one unit before and one
  // after a match. Each window begins with the last kLongestMatch + 1 units of the one before:
  // one unit of context, then the kLongestMatch units where the pattern search goes on. So a
  // phrase found anywhere in a window is in N, and every phrase of N lies whole in some
  // window. A pattern is searched from after the context, and in a window that does not end
  // N a match counts only when it starts more than kLongestMatch units before the window's
  // end: it and the unit after it lie inside, so it is a match of N; one starting later is
  // searched again in the next window. The search gives the leftmost match, so rejecting one
  // hides no earlier one.
  constexpr size_t kLongestMatch = kCreditTextOverlap - 1;
  windowSize = std::max(windowSize, kCreditTextOverlap + 1);
  std::u16string window;
  window.reserve(std::min(text.size(), windowSize));
  size_t start = 0;  // 1 once the window begins with a unit of context
  RegexMatch m;
  const auto matches = [&](const Regex& pattern, bool last) {
    return pattern.search(window, start, m) && (last || m.position() + kLongestMatch < window.size());
  };
  // A "… by NAME" credit names a maker in a few words: "Translated by the book, she said." is
  // dialogue.
  // The words after a match in the whole text: those after it in the window and those not yet
  // begun (`wordsBegun` counts the words whose first unit is in or before the window), so the
  // answer does not depend on the window's size.
  size_t wordsBegun = 0;
  const auto byCounts = [&](size_t end) {
    return words <= kWordsOfShortByCredit || normalizedWordsFrom(window, end) + (words - wordsBegun) <= kWordsAfterBy;
  };
  const auto holdsCredit = [&](bool last) {
    for (std::u16string_view phrase : kCreditPhrases) {
      const size_t at = window.find(phrase);
      if (at != std::u16string::npos && (!phrase.ends_with(u" by") || byCounts(at + phrase.size()))) return true;
    }
    if ((matches(englishBy, last) && byCounts(m.end())) || matches(koreanBy, last)) return true;
    if (last && start == 0 && window.size() <= 40) {  // the whole of N is in the window
      const bool subtitleWords = subtitleWordsCount(window);
      int count = 0;
      for (const CreditKeyword& keyword : creditKeywords())
        if (keywordCounts(keyword, window, subtitleWords)) ++count;
      if (count >= 2) return true;
    }
    for (std::u16string_view phrase : kAdvertPhrases)
      if (window.find(phrase) != std::u16string::npos) return true;
    return matches(subtitleWorkBy, last) && byCounts(m.end() - 1);
  };
  // Appends one unit of N, first testing and sliding a full window; true when that found a credit.
  const auto append = [&](char16_t unit) {
    if (window.size() >= windowSize) {
      if (holdsCredit(false)) return true;
      window.erase(0, window.size() - (kLongestMatch + 1));
      start = 1;
    }
    window.push_back(unit);
    return false;
  };
  bool pendingSpace = false;  // as in normalizeCreditText
  for (char16_t c : text) {
    c = lowerAscii(c);
    if (!isWordUnit(c)) {
      pendingSpace = true;
      continue;
    }
    if (pendingSpace && !window.empty() && append(u' ')) return true;
    const bool begins = pendingSpace || window.empty();
    pendingSpace = false;
    if (append(c)) return true;
    if (begins) ++wordsBegun;
  }
  if (holdsCredit(true)) return true;
  return holdsReleaseNameLine(text);
}

std::vector<std::u16string> removeCreditCues(CueList& cues) {
  size_t first = 0, end = 0;
  creditRunBounds(cues.size(), [&](size_t i) -> std::u16string_view { return cues[i].text; }, first, end);
  if (first == 0 && end == cues.size()) return {};
  std::vector<std::u16string> removed;
  for (size_t i = 0; i < cues.size(); ++i)
    if (i < first || i >= end) removed.push_back(std::move(cues[i].text));
  cues.erase(cues.begin() + end, cues.end());
  cues.erase(cues.begin(), cues.begin() + first);
  return removed;
}

}  // namespace tav
