#include "markup/named_styles.h"

#include <algorithm>
#include <set>
#include <vector>

#include "markup/ass_tags.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

bool isBreakAt(std::u16string_view text, size_t pos) {
  return text[pos] == u'\\' && pos + 1 < text.size() && text[pos + 1] == u'N';
}

struct Run {
  size_t end = 0;       // position after the run; the text's end when unclosed
  bool closed = true;   // false: a "{" without "}" ended the run
  bool any = false;     // some block was recognised
  bool all = true;      // every block was recognised
};

// True when a block starts at `pos`: a "{" that is not libass's escape "\{".
bool blockAt(std::u16string_view text, size_t pos) { return text[pos] == u'{' && (pos == 0 || text[pos - 1] != u'\\'); }

// Reads the run that starts at `pos` (a "{"), applying each block to `state`.
Run readRun(std::u16string_view text, size_t pos, StyleState& state, int32_t baseFontSize) {
  Run run;
  while (pos < text.size() && text[pos] == u'{') {
    const size_t close = text.find(u'}', pos + 1);
    if (close == npos) {
      run.closed = false;
      run.end = text.size();
      return run;
    }
    if (applyOverrideTag(text.substr(pos + 1, close - pos - 1), state, baseFontSize))
      run.any = true;
    else
      run.all = false;
    pos = close + 1;
  }
  run.end = pos;
  return run;
}

}  // namespace

bool hasVisibleTextAt(std::u16string_view text, size_t pos) {
  while (pos < text.size()) {
    if (text[pos] == u'{') return false;
    if (!isBreakAt(text, pos)) return true;
    pos += 2;
  }
  return false;
}

void countStyleStates(std::u16string_view text, StyleCounts& counts, int32_t baseFontSize) {
  StyleState current;
  size_t i = 0;
  while (i < text.size()) {
    if (!blockAt(text, i)) {
      i += isBreakAt(text, i) ? 2 : 1;
      continue;
    }
    StyleState next = current;
    const Run run = readRun(text, i, next, baseFontSize);
    if (!run.closed) return;
    i = run.end;
    if (!run.any || !run.all) continue;
    if (next != current && !next.isDefault() && hasVisibleTextAt(text, i)) {
      int32_t& count = counts[next];
      count = saturatingAdd(count, 1);
    }
    current = std::move(next);
  }
}

NamedStyles chooseNamedStyles(const StyleCounts& counts) {
  std::vector<std::pair<const StyleState*, int32_t>> chosen;
  for (const auto& [state, count] : counts)
    if (count >= 2) chosen.emplace_back(&state, count);
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });

  NamedStyles named;
  std::set<std::u16string> used{u"Default"};
  // The next suffix to try per base name, so that many states sharing one base name do not
  // retry every earlier suffix.
  std::map<std::u16string, int64_t> nextSuffix;
  for (const auto& [state, count] : chosen) {
    const std::u16string base = styleNameFor(*state);
    std::u16string name = base;
    if (used.count(name) != 0) {
      int64_t& suffix = nextSuffix.try_emplace(base, 2).first->second;
      do {
        name = base + u"_" + toDecimal(suffix++);
      } while (used.count(name) != 0);
    }
    used.insert(name);
    named.emplace(*state, std::move(name));
  }
  return named;
}

bool canBeNamedStyle(const StyleState& state) {
  if (state.fontSizeOverride < 0) return false;
  const std::u16string& c = state.colour;
  if (c.empty()) return true;
  if (c.size() != 9 || c[0] != u'&' || (c[1] != u'H' && c[1] != u'h') || c[8] != u'&') return false;
  return std::all_of(c.begin() + 2, c.begin() + 8, [](char16_t h) { return hexDigitValue(h) >= 0; });
}

std::optional<std::pair<StyleState, std::u16string>> leadingUniformStyle(std::u16string_view text) {
  StyleState state;
  size_t i = 0;
  while (i < text.size() && text[i] == u'{') {
    const size_t close = text.find(u'}', i + 1);
    if (close == npos) break;
    const std::u16string_view content = text.substr(i + 1, close - i - 1);
    if (content == assTagContent(kAssBoldOn)) {
      state.bold = true;
    } else if (content == assTagContent(kAssItalicOn)) {
      state.italic = true;
    } else if (content == assTagContent(kAssUnderlineOn)) {
      state.underline = true;
    } else if (content == assTagContent(kAssStrikeOutOn)) {
      state.strikeOut = true;
    } else if (content.size() > 2 && content.starts_with(u"\\c")) {
      state.colour.assign(content.substr(2));
    } else if (content.starts_with(u"\\fs")) {
      // The blocks are dropped from a uniform line, so a "\fs" block must be a plain size:
      // one without a number ("\fscx150", "\fsp2") is another tag, and renderers read a
      // signed size ("\fs-2") as relative. Such a text is not uniform.
      const std::u16string_view value = content.substr(3);
      if (value.empty() || value[0] < u'0' || value[0] > u'9') return std::nullopt;
      const std::optional<int32_t> size = readLeadingInt32(value);
      if (!size) return std::nullopt;
      state.fontSizeOverride = *size;
    } else {
      return std::nullopt;
    }
    i = close + 1;
  }
  if (state.isDefault()) return std::nullopt;
  const std::u16string_view rest = text.substr(i);
  if (rest.empty() || rest.find(u'{') != npos) return std::nullopt;
  return std::make_pair(std::move(state), std::u16string(rest));
}

std::u16string substituteNamedStyles(std::u16string_view text, const NamedStyles& named,
                                     int32_t baseFontSize) {
  if (named.empty()) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  StyleState current;
  // The blocks of runs dropped because no visible text followed them. `current` already
  // includes their effect, so they must reach the output before any run that builds on
  // `current` with its own blocks; a "\r" reset makes them moot.
  std::u16string pending;
  auto flushPending = [&] {
    out += pending;
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (isBreakAt(text, i)) {
      out += kAssLineBreak;
      i += 2;
      continue;
    }
    if (!blockAt(text, i)) {
      out.push_back(text[i++]);
      continue;
    }
    StyleState next = current;
    const Run run = readRun(text, i, next, baseFontSize);
    const std::u16string_view raw = text.substr(i, run.end - i);
    i = run.end;
    if (!run.closed) {
      flushPending();
      out += raw;
      break;
    }
    if (!run.any || !run.all) {
      // Written as it is; its recognised blocks still take effect.
      flushPending();
      out += raw;
    } else if (next == current) {
      flushPending();
    } else if (!hasVisibleTextAt(text, i)) {
      pending += raw;
    } else if (next.isDefault()) {
      pending.clear();
      out += kAssResetToDefault;
    } else if (const auto found = named.find(next); found != named.end()) {
      pending.clear();
      out += u"{\\r";
      out += found->second;
      out += u"}";
    } else {
      flushPending();
      out += raw;
    }
    current = std::move(next);
  }
  return out;
}

}  // namespace tav
