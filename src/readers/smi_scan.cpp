#include "readers/smi_scan.h"

#include <optional>

#include "readers/clock_time_parse.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

bool isWordChar(char16_t c) {
  return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// `word` is lower-case ASCII.
bool hasWordAt(std::u16string_view text, size_t pos, std::u16string_view word) {
  if (pos > text.size() || text.size() - pos < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (lowerAscii(text[pos + i]) != word[i]) return false;
  return true;
}

// The first position at or after `from` where `word` (starting with '<') occurs, ignoring case.
size_t findWord(std::u16string_view text, size_t from, std::u16string_view word) {
  while (from < text.size()) {
    const size_t lt = findUnit(text, u'<', from);
    if (lt == npos) return npos;
    if (hasWordAt(text, lt, word)) return lt;
    from = lt + 1;
  }
  return npos;
}

size_t skipSpace(std::u16string_view text, size_t pos) {
  while (pos < text.size() && isSpace(text[pos])) ++pos;
  return pos;
}

// A run of code units [start, end), never empty.
struct Run {
  size_t start;
  size_t end;
};

// "start\s*=\s*["']?\s*\d+" at `pos`: its digit run. Players take a quoted value too.
std::optional<Run> startAssignmentAt(std::u16string_view text, size_t pos) {
  if (!hasWordAt(text, pos, u"start")) return std::nullopt;
  size_t q = skipSpace(text, pos + 5);
  if (q >= text.size() || text[q] != u'=') return std::nullopt;
  q = skipSpace(text, q + 1);
  if (q < text.size() && (text[q] == u'"' || text[q] == u'\'')) q = skipSpace(text, q + 1);
  const size_t digitsStart = q;
  while (q < text.size() && isDigit(text[q])) ++q;
  if (q == digitsStart) return std::nullopt;
  return Run{digitsStart, q};
}

bool isClassNameChar(char16_t c) { return c != u'"' && c != u'\'' && c != u'>' && !isSpace(c); }

// "class\s*=\s*["']?[^"'\s>]+" at `pos`: its class name run.
std::optional<Run> classAssignmentAt(std::u16string_view text, size_t pos) {
  if (!hasWordAt(text, pos, u"class")) return std::nullopt;
  size_t q = skipSpace(text, pos + 5);
  if (q >= text.size() || text[q] != u'=') return std::nullopt;
  q = skipSpace(text, q + 1);
  if (q < text.size() && (text[q] == u'"' || text[q] == u'\'')) ++q;
  const size_t nameStart = q;
  while (q < text.size() && isClassNameChar(text[q])) ++q;
  if (q == nameStart) return std::nullopt;
  return Run{nameStart, q};
}

}  // namespace

std::optional<SyncTagMatch> findSyncTag(std::u16string_view text, size_t from) {
  // The tag can only end at the first ">" after its "<sync", and the greedy "[^>]*" before
  // "start" picks the last Start assignment before that ">". Every later "<sync" before the
  // same ">" sees a subset of those assignments, so when the first fails they all fail.
  size_t i = from;
  for (;;) {
    i = findWord(text, i, u"<sync");
    if (i == npos) return std::nullopt;
    const size_t gt = findUnit(text, u'>', i + 5);
    if (gt == npos) return std::nullopt;
    for (size_t p = gt; p > i + 5;) {
      --p;
      if (lowerAscii(text[p]) != u's') continue;
      if (const std::optional<Run> digits = startAssignmentAt(text, p))
        return SyncTagMatch{i, gt + 1, digits->start, digits->end};
    }
    i = gt + 1;
  }
}

namespace {

// A SYNC's start: its digits as milliseconds, as long as a clock time may be; nothing for a
// number past that (the SYNC is passed over).
std::optional<int64_t> syncStartMs(std::u16string_view digits) {
  if (digits.empty()) return std::nullopt;
  int64_t value = 0;
  for (char16_t c : digits) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > kLatestClockMs) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<SyncTag> findNextSyncTag(std::u16string_view text, size_t from) {
  for (std::optional<SyncTagMatch> m = findSyncTag(text, from); m; m = findSyncTag(text, m->end)) {
    if (const std::optional<int64_t> startMs = syncStartMs(text.substr(m->digitsStart, m->digitsEnd - m->digitsStart)))
      return SyncTag{m->start, m->end, *startMs};
  }
  return std::nullopt;
}

std::vector<SyncTag> findSyncTags(std::u16string_view text) {
  std::vector<SyncTag> tags;
  for (std::optional<SyncTag> tag = findNextSyncTag(text, 0); tag; tag = findNextSyncTag(text, tag->end))
    tags.push_back(*tag);
  return tags;
}

std::optional<ParagraphMatch> findClassedParagraph(std::u16string_view text, size_t from) {
  // The tag: as for SYNC tags, the last Class assignment before the first ">" after "<p".
  size_t i = from;
  size_t gt = npos;
  std::optional<Run> name;
  for (;;) {
    i = findWord(text, i, u"<p");
    if (i == npos) return std::nullopt;
    gt = findUnit(text, u'>', i + 2);
    if (gt == npos) return std::nullopt;
    for (size_t p = gt; p > i + 2 && !name;) {
      --p;
      if (lowerAscii(text[p]) == u'c') name = classAssignmentAt(text, p);
    }
    if (name) break;
    i = gt + 1;
  }
  // The content ends lazily at the first "<p" that some later ">" follows, or at the end.
  // Without a ">" after the first "<p", no later "<p" has one either.
  size_t end = text.size();
  const size_t next = findWord(text, gt + 1, u"<p");
  if (next != npos && findUnit(text, u'>', next + 2) != npos) end = next;
  return ParagraphMatch{i, end, name->start, name->end, gt + 1, end};
}

size_t findClosingTag(std::u16string_view text) {
  for (size_t i = 0;; ++i) {
    i = text.find(u"</", i);
    if (i == npos) return npos;
    const size_t q = skipSpace(text, i + 2);
    if (!hasWordAt(text, q, u"body") && !hasWordAt(text, q, u"sami")) continue;
    const size_t r = q + 4;
    if (r < text.size() && isWordChar(text[r])) continue;
    // "[^>]*>" needs a ">" somewhere after; without one no later candidate has one either.
    return text.find(u'>', r) == npos ? npos : i;
  }
}

}  // namespace tav
