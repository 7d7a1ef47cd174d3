// Which legacy charset a text file was written in, as the charset detector (uchardet) sees it.
#pragma once

#include <string>
#include <string_view>

namespace tav {

// The detector's upper-case charset name ("WINDOWS-1251", "EUC-KR", "ASCII"...), empty when
// it is not sure. It reads the first 2 KiB or so of the lines that are not plain ASCII.
// Thread-safe (each call has its own detector).
std::string detectCharset(std::string_view bytes);

}  // namespace tav
