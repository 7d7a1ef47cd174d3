// UTF-16 texts in the tests: readable in failure messages, and long ones built by repetition.
#pragma once

#include <string>
#include <string_view>

#include "text/strings.h"

namespace tav::test {

// UTF-8 form of a UTF-16 text, so that test failures print readable text.
inline std::string narrow(std::u16string_view s) { return utf16ToUtf8(s); }

// `piece` written `times` times.
inline std::u16string repeat(std::u16string_view piece, size_t times) {
  std::u16string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace tav::test
