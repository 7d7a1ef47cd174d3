// The legacy charsets the program decodes, by the names a charset detector gives them: one
// table for every system, so Linux and Windows read a file the same way.
#pragma once

#include <string_view>

namespace tav {

struct Charset {
  std::string_view name;  // upper-case detector name, e.g. "WINDOWS-1251"
  unsigned codePage;      // the Windows code page of the same charset
  const char* iconvName;  // the same charset for iconv
};

// The charset of a detector name (any letter case), or nullptr when the program does not
// decode it. Korean names (EUC-KR, UHC, CP949) give code page 949.
const Charset* charsetNamed(std::string_view name);

}  // namespace tav
