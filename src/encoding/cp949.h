// Code page 949 (Korean, Unified Hangul Code) decoded from the program's own table, so that the
// same bytes give the same text on Linux and Windows: the systems' converters disagree on
// invalid and unmapped pairs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// Bytes below 0x80 are ASCII; a lead byte 0x81..0xFE with a trail byte that completes a
// character in the table is that character; any other byte is one U+FFFD, and decoding goes
// on with the byte after it. Empty for empty input.
std::u16string decodeCp949(std::string_view bytes);

// What decodeCp949 made of the bytes outside ASCII: how many code units at or above 0x80 the
// text has, and how many of them are U+FFFD.
struct Cp949Tally {
  size_t wide = 0;
  size_t replaced = 0;
};
// decodeCp949, counting into `tally` as it goes.
std::u16string decodeCp949(std::string_view bytes, Cp949Tally& tally);

inline constexpr unsigned kCp949FirstLead = 0x81, kCp949Leads = 0xFF - kCp949FirstLead;
inline constexpr unsigned kCp949FirstTrail = 0x41, kCp949Trails = 0xFF - kCp949FirstTrail;
// The double-byte characters by lead and trail byte (offset by the first of each); 0 for a
// pair that is no character. Generated in cp949_table.cpp.
extern const char16_t kCp949Pairs[kCp949Leads][kCp949Trails];

}  // namespace tav
