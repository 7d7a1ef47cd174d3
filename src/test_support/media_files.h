// MP4 / Matroska headers crafted byte by byte for the video tests, so that every fixture says
// in the test what it holds.
#pragma once

#include <cstdint>
#include <string>

namespace tav::test {

inline std::string bigEndian(uint64_t value, int bytes) {
  std::string out(size_t(bytes), '\0');
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) out[size_t(i)] = char(value & 0xFF);
  return out;
}

// ---- MP4 / QuickTime ----

inline std::string mp4Box(const std::string& type, const std::string& payload) {
  return bigEndian(8 + payload.size(), 4) + type + payload;
}

// A box whose size sits in the 64-bit field (size field 1).
inline std::string mp4LargeBox(const std::string& type, const std::string& payload) {
  return bigEndian(1, 4) + type + bigEndian(16 + payload.size(), 8) + payload;
}

// A track header payload with 16.16 fixed-point width and height at offset 76 (version 0)
// or 88 (version 1, 64-bit times); the other fields are zero.
inline std::string tkhdPayload(int version, uint32_t width16, uint32_t height16) {
  std::string payload(1, char(version));
  payload += std::string("\0\0\x03", 3);  // flags: enabled, in movie
  payload += std::string(version == 1 ? 84 : 72, '\0');
  return payload + bigEndian(width16, 4) + bigEndian(height16, 4);
}

inline std::string mp4Track(uint32_t width, uint32_t height, int version = 0) {
  return mp4Box("trak", mp4Box("tkhd", tkhdPayload(version, width << 16, height << 16)) +
                            mp4Box("mdia", mp4Box("mdhd", std::string(24, '\0'))));
}

inline std::string mp4Ftyp() { return mp4Box("ftyp", std::string("isom\0\0\x02\0isomiso2", 16)); }

// A small MP4: file type, media data, and a movie box with the given tracks.
inline std::string mp4File(const std::string& tracks) {
  return mp4Ftyp() + mp4Box("mdat", std::string(64, '\x5A')) +
         mp4Box("moov", mp4Box("mvhd", std::string(100, '\0')) + tracks);
}

// ---- Matroska / WebM (EBML) ----

constexpr uint64_t kEbml = 0x1A45DFA3, kSegment = 0x18538067, kInfo = 0x1549A966, kTracks = 0x1654AE6B,
                   kCluster = 0x1F43B675, kTrackEntry = 0xAE, kTrackNumber = 0xD7, kTrackType = 0x83, kVideo = 0xE0,
                   kAudio = 0xE1, kPixelWidth = 0xB0, kPixelHeight = 0xBA, kVoid = 0xEC;

// An ID as written: its bytes with the length marker, leading zero bytes dropped.
inline std::string ebmlId(uint64_t id) {
  int bytes = 1;
  while (bytes < 8 && (id >> (8 * bytes)) != 0) ++bytes;
  return bigEndian(id, bytes);
}

// A size in the shortest form that is not the "unknown" pattern, or in `length` bytes.
inline std::string ebmlSize(uint64_t size, int length = 0) {
  if (length == 0) {
    length = 1;
    while (length < 8 && size >= (uint64_t(1) << (7 * length)) - 1) ++length;
  }
  std::string out = bigEndian(size, length);
  out[0] = char(uint8_t(out[0]) | (0x80 >> (length - 1)));
  return out;
}

inline const std::string kUnknownSize8("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);

inline std::string ebmlElement(uint64_t id, const std::string& payload) {
  return ebmlId(id) + ebmlSize(payload.size()) + payload;
}

inline std::string ebmlUnknownElement(uint64_t id, const std::string& payload) {
  return ebmlId(id) + kUnknownSize8 + payload;
}

inline std::string ebmlUint(uint64_t id, uint64_t value, int bytes) { return ebmlElement(id, bigEndian(value, bytes)); }

inline std::string ebmlHeader() {
  return ebmlElement(kEbml, ebmlUint(0x4286, 1, 1) + ebmlElement(0x4282, "matroska") + ebmlUint(0x4287, 4, 1));
}

inline std::string mkvAudioTrack(uint64_t number) {
  return ebmlElement(kTrackEntry, ebmlUint(kTrackNumber, number, 1) + ebmlUint(kTrackType, 2, 1) +
                                      ebmlElement(kAudio, ebmlUint(0xB5, 0x40E58000, 4)));
}

inline std::string mkvVideoTrack(uint64_t number, uint64_t width, uint64_t height) {
  return ebmlElement(kTrackEntry,
                     ebmlUint(kTrackNumber, number, 1) + ebmlUint(kTrackType, 1, 1) +
                         ebmlElement(kVideo, ebmlUint(kPixelWidth, width, 2) + ebmlUint(kPixelHeight, height, 2)));
}

// A small Matroska file: EBML header, and a Segment with Info and the given track entries.
inline std::string mkvFile(const std::string& trackEntries) {
  return ebmlHeader() +
         ebmlElement(kSegment, ebmlElement(kInfo, ebmlUint(0x2AD7B1, 1000000, 3)) + ebmlElement(kTracks, trackEntries));
}

}  // namespace tav::test
