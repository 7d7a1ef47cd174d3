#include "readers/smi_style_sheet.h"

#include <cstdint>
#include <optional>

#include "text/language.h"
#include "text/regex.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

// Position of `needle` (lower-case ASCII) in `text` at or after `from`, letters folded.
size_t findIgnoreCase(std::u16string_view text, std::u16string_view needle, size_t from) {
  if (needle.size() > text.size()) return npos;
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && lowerAscii(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return npos;
}

// The content of the first STYLE element, as "<style[^>]*>([\s\S]*?)</style>" (letters
// folded) would find it, but by direct scanning: the pattern retried at every later
// "<style" would rescan the rest of the text each time. When the first "<style" has no ">"
// or no "</style>" after that ">", no later "<style" can have one either.
std::optional<std::u16string_view> findStyleElement(std::u16string_view text) {
  const size_t open = findIgnoreCase(text, u"<style", 0);
  if (open == npos) return std::nullopt;
  const size_t close = text.find(u'>', open + 6);
  if (close == npos) return std::nullopt;
  const size_t end = findIgnoreCase(text, u"</style>", close + 1);
  if (end == npos) return std::nullopt;
  return text.substr(close + 1, end - close - 1);
}

struct Rule {
  std::u16string_view selectors;
  std::u16string_view declarations;
  size_t end;  // just after the closing brace, where the next rule is looked for
};

// The next match of "([^{}]+)\{([^}]*)\}" at or after `pos`, found by scanning: a rule starts
// at the first code unit that is not a brace, its selectors run to the next brace, which
// must be "{", and its declarations to the first "}" after that. Linear in the sheet.
std::optional<Rule> nextRule(std::u16string_view sheet, size_t pos) {
  while (pos < sheet.size()) {
    const size_t start = sheet.find_first_not_of(u"{}", pos);
    if (start == npos) return std::nullopt;
    const size_t brace = sheet.find_first_of(u"{}", start);
    if (brace == npos) return std::nullopt;
    if (sheet[brace] == u'}') {
      pos = brace + 1;
      continue;
    }
    const size_t close = sheet.find(u'}', brace + 1);
    if (close == npos) return std::nullopt;  // no later rule can close either
    return Rule{sheet.substr(start, brace - start), sheet.substr(brace + 1, close - brace - 1), close + 1};
  }
  return std::nullopt;
}

void applyRule(const Rule& rule, bool bold, SmiStyleSheet& sheet) {
  size_t pos = 0;
  while (pos <= rule.selectors.size()) {
    size_t comma = rule.selectors.find(u',', pos);
    if (comma == npos) comma = rule.selectors.size();
    const std::u16string selector = lowerCase(trimView(rule.selectors.substr(pos, comma - pos)));
    if (!selector.empty()) {
      if (selector[0] == u'.') {
        sheet.classBold[selector.substr(1)] = bold;
      } else if (selector == u"p") {
        sheet.hasDefaultBold = true;
        sheet.defaultBold = bold;
      }
    }
    pos = comma + 1;
  }
}

}  // namespace

FontWeight parseFontWeight(std::u16string_view value) {
  const std::u16string v = lowerCase(trimView(value));
  if (v == u"bold" || v == u"bolder") return {true, true};
  if (v == u"normal" || v == u"lighter") return {true, false};
  // A decimal integer with an optional sign that fits 32 bits, and nothing after it.
  const std::optional<Int32Prefix> weight = readInt32Prefix(v);
  if (!weight || weight->length != v.size()) return {};
  return {true, weight->value >= 600};
}

bool isBoldClass(std::u16string_view className, const SmiStyleSheet& sheet) {
  if (!className.empty()) {
    const auto found = sheet.classBold.find(lowerCase(trimView(className)));
    if (found != sheet.classBold.end()) return found->second;
  }
  return sheet.hasDefaultBold && sheet.defaultBold;
}

SmiStyleSheet parseSmiStyleSheet(std::u16string_view text) {
  static const Regex commentMarker(u"<!--|-->");
  static const Regex fontWeight(u"font-weight\\s*:\\s*([a-z0-9]+)", Regex::kIgnoreCase);

  SmiStyleSheet sheet;
  const std::optional<std::u16string_view> content = findStyleElement(text);
  if (!content) return sheet;
  const std::u16string rules = commentMarker.replaceAll(*content, u"");

  RegexMatch m;
  for (std::optional<Rule> rule = nextRule(rules, 0); rule; rule = nextRule(rules, rule->end)) {
    if (!fontWeight.search(rule->declarations, m)) continue;
    const FontWeight weight = parseFontWeight(m.str(rule->declarations, 1));
    if (!weight.recognised) continue;
    applyRule(*rule, weight.bold, sheet);
  }
  return sheet;
}

std::map<std::u16string, Language> parseSmiClassLanguages(std::u16string_view text) {
  static const Regex commentMarker(u"<!--|-->");
  static const Regex lang(u"(?:^|[;\\s])lang\\s*:\\s*([a-z]+)", Regex::kIgnoreCase);

  std::map<std::u16string, Language> languages;
  const std::optional<std::u16string_view> content = findStyleElement(text);
  if (!content) return languages;
  const std::u16string rules = commentMarker.replaceAll(*content, u"");
  RegexMatch m;
  for (std::optional<Rule> rule = nextRule(rules, 0); rule; rule = nextRule(rules, rule->end)) {
    if (!lang.search(rule->declarations, m)) continue;
    std::string code;
    for (char16_t c : lowerCase(m.str(rule->declarations, 1))) code.push_back(char(c));
    if (code == "jp") code = "ja";
    if (!isLanguageCode(code)) continue;
    size_t start = 0;
    while (start <= rule->selectors.size()) {
      size_t comma = rule->selectors.find(u',', start);
      if (comma == npos) comma = rule->selectors.size();
      const std::u16string selector = lowerCase(trimView(rule->selectors.substr(start, comma - start)));
      if (selector.size() > 1 && selector[0] == u'.') {
        languages[selector.substr(1)] = Language::fromCode(code);
      }
      start = comma + 1;
    }
  }
  return languages;
}

}  // namespace tav
