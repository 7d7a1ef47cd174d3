// The language a text is written in: the script where the script names the language, a
// language identifier (CLD2) for Latin, Cyrillic and Arabic-script text. Codes are ISO 639-1;
// "und" when the program is not sure (a missing language is better than a wrong one).
#pragma once

#include <string>
#include <string_view>

namespace tav {

// The scripts a cue can be written in, in the order that wins a tie.
enum class Script { None, Hangul, Kana, Han, Greek, Hebrew, Thai, Arabic, Cyrillic, Latin };

// The script most of the text's letters are written in, a Hangul syllable or a kana or Han
// character weighing as three letters (one of them says as much as a short word). Kana with
// Han is Japanese (Kana); Han alone is Han. None when the text has no letter.
Script dominantScript(std::u16string_view text);

// The language code a script names by itself ("ko", "ja", "zh", "el", "he", "th"), or ""
// for scripts shared by many languages (Arabic, Cyrillic, Latin) and None.
std::string scriptLanguage(Script script);

// The ISO 639-1 code CLD2 gives the text when it is reliable and the language holds most of
// the text, or "en" for plain-ASCII text it leans to English without being sure; "" otherwise,
// and for languages the program does not name.
std::string identifyLanguage(std::u16string_view text);

// The language of one sample text: its dominant script's language, or the identifier's for
// Latin and Cyrillic text (Arabic script: "ar" unless it is Persian, Urdu or Pashto); "und"
// when neither is sure.
std::string detectLanguage(std::u16string_view sample);

// True for the codes this program writes as a language segment of an output name.
bool isLanguageCode(std::string_view code);

}  // namespace tav
