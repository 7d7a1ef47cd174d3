// The bold settings of a SAMI STYLE element, carried into ASS styles.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "text/language_code.h"

namespace tav {

// Of everything a SAMI style sheet can say, only whether text is bold: a rule for the
// paragraph element sets the default, one rule per class (language track) sets that class.
struct SmiStyleSheet {
  bool hasDefaultBold = false;  // a "p" rule carried a recognised font weight
  bool defaultBold = false;     // its value; meaningful only with hasDefaultBold
  std::map<std::u16string, bool> classBold;  // lower-cased class name (no ".") to bold
};

// The style sheet of a decoded SAMI document: the first STYLE element, comment markers
// removed, every rule with a recognised font-weight. Never fails; empty when there is none.
SmiStyleSheet parseSmiStyleSheet(std::u16string_view text);

struct FontWeight {
  bool recognised = false;
  bool bold = false;  // set only when recognised
};

// A CSS font-weight value, trimmed and case-insensitive: bold/bolder, normal/lighter, or a
// whole 32-bit decimal number (bold from 600 on). Anything else is not recognised.
FontWeight parseFontWeight(std::u16string_view value);

// Whether cues of class `className` are bold: the class's own rule, else the "p" rule, else
// false.
bool isBoldClass(std::u16string_view className, const SmiStyleSheet& sheet);

// The languages the style sheet declares for its classes ('.ENCC { lang: en-US; }'): the
// lower-cased class name (no ".", as a cue's className) to the language of the primary
// subtag of its first "lang" declaration ("en"; "jp" as "ja"), for codes the program writes.
// Never fails; empty without a STYLE element.
std::map<std::u16string, Language> parseSmiClassLanguages(std::u16string_view text);

}  // namespace tav
