#include "text/language.h"

#include <cld2/public/compact_lang_det.h>

#include <algorithm>
#include <array>

#include "platform/utf8.h"

namespace tav {

namespace {

// The codes the program writes: the languages named by their script and the ISO 639-1
// languages of CLD2 that subtitles come in.
constexpr std::string_view kLanguageCodes[] = {"af", "ar", "az", "be", "bg", "bs", "ca", "cs", "cy", "da", "de", "el",
                                               "en", "eo", "es", "et", "eu", "fa", "fi", "fr", "ga", "gl", "he", "hr",
                                               "hu", "hy", "id", "is", "it", "ja", "ka", "kk", "ko", "lt", "lv", "mk",
                                               "mn", "ms", "nl", "no", "pl", "ps", "pt", "ro", "ru", "sk", "sl", "sq",
                                               "sr", "sv", "sw", "th", "tl", "tr", "uk", "ur", "uz", "vi", "zh"};

bool isLatinLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x1E00 && c <= 0x1EFF);
}

Script scriptOf(char16_t c) {
  if (c < 0x80) return isLatinLetter(c) ? Script::Latin : Script::None;
  if (c >= 0xAC00 && c <= 0xD7A3) return Script::Hangul;
  if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return Script::Kana;
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return Script::Han;
  if (c >= 0x0370 && c <= 0x03FF) return Script::Greek;
  if (c >= 0x0400 && c <= 0x04FF) return Script::Cyrillic;
  if (c >= 0x05D0 && c <= 0x05EA) return Script::Hebrew;
  if ((c >= 0x0620 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3) || (c >= 0xFB50 && c <= 0xFEFC))
    return Script::Arabic;
  if (c >= 0x0E01 && c <= 0x0E2E) return Script::Thai;
  if (isLatinLetter(c)) return Script::Latin;
  return Script::None;
}

}  // namespace

Script dominantScript(std::u16string_view text) {
  std::array<int64_t, 10> weight{};
  for (char16_t c : text) {
    const Script s = scriptOf(c);
    if (s == Script::None) continue;
    const bool wide = s == Script::Hangul || s == Script::Kana || s == Script::Han;
    weight[size_t(s)] += wide ? 3 : 1;
  }
  // Kanji among kana are Japanese too.
  if (weight[size_t(Script::Kana)] > 0) {
    weight[size_t(Script::Kana)] += weight[size_t(Script::Han)];
    weight[size_t(Script::Han)] = 0;
  }
  size_t best = 0;
  for (size_t s = 1; s < weight.size(); ++s)
    if (weight[s] > weight[best]) best = s;
  return Script(best);
}

std::string scriptLanguage(Script script) {
  switch (script) {
    case Script::Hangul: return "ko";
    case Script::Kana: return "ja";
    case Script::Han: return "zh";
    case Script::Greek: return "el";
    case Script::Hebrew: return "he";
    case Script::Thai: return "th";
    default: return "";
  }
}

std::string identifyLanguage(std::u16string_view text) {
  // Only letters and single spaces reach the identifier: valid UTF-8 by construction, and no
  // digits, time codes or markup to mislead it.
  std::u16string letters;
  letters.reserve(std::min<size_t>(text.size(), 16384));
  bool ascii = true;
  for (char16_t c : text) {
    if (letters.size() >= 16384) break;
    if (c >= 0x80) ascii = false;
    if (scriptOf(c) != Script::None || (c >= 0x0300 && c <= 0x036F)) letters.push_back(c);
    else if (!letters.empty() && letters.back() != u' ') letters.push_back(u' ');
  }
  const std::string utf8 = utf16ToUtf8(letters);
  CLD2::Language language3[3];
  int percent3[3] = {0, 0, 0};
  int textBytes = 0;
  bool reliable = false;
  const CLD2::Language language =
      CLD2::DetectLanguageSummary(utf8.data(), int(utf8.size()), true, language3, percent3, &textBytes, &reliable);
  // Short plain-ASCII lines ("Episode 1 line") are too little for the identifier to be sure
  // of, yet when it leans to English they are English, as they have always been named.
  if (!reliable || percent3[0] < 50) return language == CLD2::ENGLISH && ascii ? "en" : "";
  std::string code = CLD2::LanguageCode(language);
  if (code == "iw") code = "he";  // CLD2 keeps the withdrawn codes
  if (code == "in") code = "id";
  if (code == "nb" || code == "nn") code = "no";
  return isLanguageCode(code) ? code : "";
}

std::string detectLanguage(std::u16string_view sample) {
  const Script script = dominantScript(sample);
  if (script == Script::None) return "und";
  std::string code = scriptLanguage(script);
  if (!code.empty()) return code;
  code = identifyLanguage(sample);
  if (script == Script::Arabic) return code == "fa" || code == "ur" || code == "ps" ? code : "ar";
  return code.empty() ? "und" : code;
}

bool isLanguageCode(std::string_view code) {
  return std::binary_search(std::begin(kLanguageCodes), std::end(kLanguageCodes), code);
}

}  // namespace tav
