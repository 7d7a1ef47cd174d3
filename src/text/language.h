// Language detection of a text sample by counting Hangul, Latin and kana code units.
#pragma once

#include <string>
#include <string_view>

namespace tav {

// "ko", "en", "jp" or "und" for a sample text. Ties go to ko, then en, then jp.
std::string detectLanguage(std::u16string_view sample);

}  // namespace tav
