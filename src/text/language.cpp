#include "text/language.h"

namespace tav {

std::string detectLanguage(std::u16string_view sample) {
  int64_t hangul = 0, latin = 0, kana = 0;
  for (char16_t c : sample) {
    if (c >= 0xAC00 && c <= 0xD7A3) ++hangul;
    else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) ++latin;
    else if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) ++kana;
  }
  if (hangul == 0 && latin == 0 && kana == 0) return "und";
  if (hangul >= latin && hangul >= kana) return "ko";
  if (latin >= kana) return "en";
  return "jp";
}

}  // namespace tav
