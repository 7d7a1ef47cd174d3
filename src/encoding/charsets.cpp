/*
 * Maps a charset detector's name to the numbers the program decodes it with: a static table pairs
 * each accepted name with a Windows code page and an iconv name, and charsetNamed finds a name
 * there after upper-casing it. Several names share one charset, e.g. EUC-KR, UHC and CP949 all
 * give 949. Returned pointers point into the static table.
 */
#include "encoding/charsets.h"

#include <string>

namespace tav {

namespace {

// Names must be stored upper case, since the lookup compares them exactly against an upper-cased
// key.
constexpr Charset kCharsets[] = {
    {"EUC-KR", 949, "CP949"},
    {"UHC", 949, "CP949"},
    {"CP949", 949, "CP949"},
    {"WINDOWS-1250", 1250, "CP1250"},
    {"WINDOWS-1251", 1251, "CP1251"},
    {"WINDOWS-1252", 1252, "CP1252"},
    {"WINDOWS-1253", 1253, "CP1253"},
    {"WINDOWS-1254", 1254, "CP1254"},
    {"WINDOWS-1255", 1255, "CP1255"},
    {"WINDOWS-1256", 1256, "CP1256"},
    {"WINDOWS-1257", 1257, "CP1257"},
    {"WINDOWS-1258", 1258, "CP1258"},
    // Latin-1 text in the wild is Windows-1252 text: the same letters, and the quotes too.
    {"ISO-8859-1", 1252, "CP1252"},
    {"ISO-8859-2", 28592, "ISO-8859-2"},
    {"ISO-8859-3", 28593, "ISO-8859-3"},
    {"ISO-8859-4", 28594, "ISO-8859-4"},
    {"ISO-8859-5", 28595, "ISO-8859-5"},
    {"ISO-8859-6", 28596, "ISO-8859-6"},
    {"ISO-8859-7", 28597, "ISO-8859-7"},
    {"ISO-8859-8", 28598, "ISO-8859-8"},
    {"ISO-8859-9", 28599, "ISO-8859-9"},
    {"ISO-8859-13", 28603, "ISO-8859-13"},
    {"ISO-8859-15", 28605, "ISO-8859-15"},
    {"KOI8-R", 20866, "KOI8-R"},
    {"KOI8-U", 21866, "KOI8-U"},
    {"IBM866", 866, "CP866"},
    {"IBM855", 855, "CP855"},
    {"IBM852", 852, "CP852"},
    {"MAC-CYRILLIC", 10007, "MAC-CYRILLIC"},
    {"MAC-CENTRALEUROPE", 10029, "MAC-CENTRALEUROPE"},
    {"BIG5", 950, "CP950"},
    {"GB18030", 54936, "GB18030"},
    {"GB2312", 54936, "GB18030"},
    {"GBK", 54936, "GB18030"},
    {"SHIFT_JIS", 932, "CP932"},
    {"EUC-JP", 20932, "EUC-JP"},
    {"ISO-2022-JP", 50220, "ISO-2022-JP"},
    {"ISO-2022-KR", 50225, "ISO-2022-KR"},
    {"TIS-620", 874, "CP874"},
    {"ISO-8859-11", 874, "CP874"},
    {"WINDOWS-874", 874, "CP874"},
};

}  // namespace

const Charset* charsetNamed(std::string_view name) {
  // Only ASCII a-z are folded, so "euc-kr" finds "EUC-KR"; other bytes stay as they are.
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  // A linear scan that returns the first entry with an equal name.
  for (const Charset& charset : kCharsets)
    if (charset.name == upper) return &charset;
  // An empty or unlisted name, such as "EUC-TW", lands here.
  return nullptr;
}

}  // namespace tav
