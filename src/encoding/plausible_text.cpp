#include "encoding/plausible_text.h"

#include <cstdint>

namespace tav {
namespace {

enum class Script : uint8_t { None, Latin, Greek, Cyrillic, Hebrew, Arabic, Thai, Other };
enum class Case : uint8_t { None, Upper, Lower };

struct Letter {
  Script script = Script::None;
  Case letterCase = Case::None;
};

// Latin Extended-A pairs its capitals and small letters by parity; which parity is the
// capital changes twice along the block.
Case latinExtendedACase(char16_t c) {
  if (c == 0x0138 || c == 0x0149 || c == 0x017F) return Case::Lower;
  if (c == 0x0178) return Case::Upper;
  const bool odd = c & 1;
  const bool oddIsUpper = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
  return odd == oddIsUpper ? Case::Upper : Case::Lower;
}

Letter letterOf(char16_t c) {
  if (c >= u'A' && c <= u'Z') return {Script::Latin, Case::Upper};
  if (c >= u'a' && c <= u'z') return {Script::Latin, Case::Lower};
  if (c < 0xC0) return {};
  if (c <= 0xFF) {
    if (c == 0xD7 || c == 0xF7) return {};
    return {Script::Latin, c <= 0xDE ? Case::Upper : Case::Lower};
  }
  if (c <= 0x017F) return {Script::Latin, latinExtendedACase(c)};
  if (c <= 0x024F) return {Script::Latin, Case::None};
  if (c == 0x0386 || (c >= 0x0388 && c <= 0x03AB && c != 0x038B && c != 0x038D && c != 0x03A2))
    return {Script::Greek, Case::Upper};
  if (c == 0x0390 || (c >= 0x03AC && c <= 0x03CE)) return {Script::Greek, Case::Lower};
  if (c >= 0x0400 && c <= 0x042F) return {Script::Cyrillic, Case::Upper};
  if (c >= 0x0430 && c <= 0x045F) return {Script::Cyrillic, Case::Lower};
  if (c >= 0x0460 && c <= 0x04FF) return {Script::Cyrillic, (c & 1) ? Case::Lower : Case::Upper};
  if ((c >= 0x05B0 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || (c >= 0x05D0 && c <= 0x05F2))
    return {Script::Hebrew, Case::None};
  if (c >= 0x0621 && c <= 0x06D3) return {Script::Arabic, Case::None};
  if ((c >= 0x0E01 && c <= 0x0E3A) || (c >= 0x0E40 && c <= 0x0E4E)) return {Script::Thai, Case::None};
  // Hangul, kana and Han: scripts that no single-byte charset gives.
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3130 && c <= 0x318F) ||
      (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF))
    return {Script::Other, Case::None};
  return {};
}

// Vowel signs and points that belong on the letter before them: Hebrew points, Arabic
// vowel marks, Thai vowels above and below and tone marks.
bool isCombiningMark(char16_t c) {
  return (c >= 0x05B0 && c <= 0x05C2) || (c >= 0x064B && c <= 0x0652) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E);
}

// Marks that do stand between letters: apostrophes, the middle dot, hyphens.
bool joinsLetters(char16_t c) {
  return c == 0x2019 || c == 0x00B7 || c == 0x2010 || c == 0x2011 || c == 0x00AD || c == 0x05F3 || c == 0x05F4;
}

}  // namespace

size_t implausibleCharacters(std::u16string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A mark on no letter of its script.
    if (isCombiningMark(text[i]) && (i == 0 || letterOf(text[i - 1]).script != letterOf(text[i]).script)) {
      ++count;
      continue;
    }
    if (i == 0) continue;
    const Letter before = letterOf(text[i - 1]);
    const Letter here = letterOf(text[i]);
    if (before.script == Script::None) continue;
    if (here.script == Script::None) {
      // A symbol outside ASCII inside a word.
      if (text[i] >= 0x80 && !joinsLetters(text[i]) && i + 1 < text.size() &&
          letterOf(text[i + 1]).script != Script::None)
        ++count;
      continue;
    }
    if (here.script != before.script) ++count;
    else if (before.letterCase == Case::Lower && here.letterCase == Case::Upper) ++count;
  }
  return count;
}

}  // namespace tav
