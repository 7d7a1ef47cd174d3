// How well a decoded text reads as text of one script: the test that picks a legacy charset
// for a few bytes, where the charset detector has too little to go on. Pure.
#pragma once

#include <cstddef>
#include <string_view>

namespace tav {

// The characters that no writer of a script puts where they stand: a symbol outside ASCII
// between two letters (an apostrophe or a middle dot aside), a letter of one script right
// after a letter of another, a capital right after a small letter in Latin, Greek or
// Cyrillic ("пРИВЕТ"), and a vowel sign or tone mark that follows no letter of its script.
// Bytes read in the wrong single-byte charset give several; text read in its own, none or
// next to none.
size_t implausibleCharacters(std::u16string_view text);

}  // namespace tav
