/*
 * Checks the frame-size probes on bytes built in memory with the test_support writers (mp4Box,
 * mkvFile, ebmlElement and others) and on files written to a scratch folder. Table tests pass each
 * case through probeVideoBytes and compare the result with the expected frame. Other tests cut a
 * file at every length, nest containers thousands deep, pad files past the read budget, and put
 * headers at the end of two-gigabyte files, counting the reads that reach the source to show that
 * each walk stays bounded. readEbmlVint and videoContainerFor get their own tables.
 */
#include "video/video_probe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "test_support/media_files.h"
#include "test_support/scratch_folder.h"

namespace tav {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Counts the reads that reach the source.
class CountingSource final : public ByteSource {
 public:
  // Wraps another source and counts every read, with its requested byte count, before passing it
  // on, so failed reads count too; seeks are not counted. The counters are public so a test can
  // read them after the probe.
  explicit CountingSource(ByteSource& inner) : inner_(inner) {}
  bool seek(uint64_t offset) override { return inner_.seek(offset); }
  bool read(uint8_t* buffer, size_t count) override {
    ++reads;
    bytes += count;
    return inner_.read(buffer, count);
  }
  int reads = 0;
  uint64_t bytes = 0;

 private:
  ByteSource& inner_;
};

// One probe case. When `width` is 0 the expected result is nothing, and `height` is not looked at.
struct ProbeCase {
  const char* what;
  std::string bytes;
  VideoContainer container;
  int32_t width;  // 0: no size expected
  int32_t height;
};

// Probes the whole string, with its length as the range end.
std::optional<VideoFrame> probeMemory(const std::string& bytes, VideoContainer container) {
  MemoryByteSource source(bytes);
  return probeVideoBytes(source, bytes.size(), container);
}

// The frame a case expects; nothing for a width of 0.
std::optional<VideoFrame> expectedFrame(int32_t width, int32_t height) {
  if (width == 0) return std::nullopt;
  return VideoFrame{width, height};
}

void checkTable(const std::vector<ProbeCase>& cases) {
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(probeMemory(c.bytes, c.container), expectedFrame(c.width, c.height));
  }
}

// Wraps `inner` in boxes with types[0] outermost. Iterating in reverse wraps the innermost type
// first, so {"moov", "trak"} gives moov(trak(inner)).
std::string nested(const std::vector<std::string>& types, const std::string& inner) {
  std::string box = inner;
  for (auto it = types.rbegin(); it != types.rend(); ++it) box = mp4Box(*it, box);
  return box;
}

// A version-0 track header holding both sizes as 16.16 fixed point with no fraction; the shift by
// 16 keeps sizes up to 65535 exact in the 32-bit field.
std::string tkhdBox(uint32_t width, uint32_t height) { return mp4Box("tkhd", tkhdPayload(0, width << 16, height << 16)); }

TEST(ProbeMp4, Table) {
  const auto mp4 = VideoContainer::Mp4;
  const std::string video720 = mp4Track(1280, 720);
  // A moov payload without its header (an mvhd box of zeros and the track), for the cases that
  // write the moov header by hand with size 0, 4 or a 64-bit size.
  const std::string moovBody = mp4Box("mvhd", std::string(100, '\0')) + video720;
  // Index 2 is the third byte of the big-endian 32-bit size, worth 256, so adding 8 raises the
  // size by 2048 as long as that byte does not carry.
  std::string trakPastMoov = mp4Box("trak", tkhdBox(640, 480));
  trakPastMoov[2] = char(trakPastMoov[2] + 8);  // claims 2048 bytes more than any parent holds
  // With a track header innermost, eight containers put it in a range walked at depth 8, the
  // deepest that is read. The ninth container makes the innermost walk start at depth 9, which
  // returns nothing at once.
  const std::vector<std::string> eight = {"moov", "trak", "mdia", "minf", "stbl", "moov", "trak", "mdia"};
  std::vector<std::string> nine = eight;
  nine.push_back("minf");
  // A child range that ends in failure gives nothing, just like one with no track, so the parent
  // moves on to its next box. The bad trak therefore stops only its own parent, and the next
  // top-level moov is still walked. A size-0 box takes the rest of its range, so a size-0 mdat
  // swallows the moov after it. A 70-byte track header, too short for the size at offset 76,
  // passes on to the next one.
  const std::vector<ProbeCase> cases = {
      {"one video track", mp4File(video720), mp4, 1280, 720},
      {"audio track first", mp4File(mp4Track(0, 0) + video720), mp4, 1280, 720},
      {"first sized track wins", mp4File(mp4Track(0, 0) + mp4Track(640, 360) + video720), mp4, 640, 360},
      {"version-1 track header", mp4File(mp4Track(1920, 1080, 1)), mp4, 1920, 1080},
      {"fraction dropped", mp4File(mp4Box("trak", mp4Box("tkhd", tkhdPayload(0, 1920u << 16 | 0x8000, 800u << 16)))),
       mp4, 1920, 800},
      {"largest fixed-point size", mp4File(mp4Box("trak", mp4Box("tkhd", tkhdPayload(0, 0xFFFFFFFF, 0xFFFFFFFF)))),
       mp4, 65535, 65535},
      {"64-bit box sizes", mp4Ftyp() + mp4LargeBox("mdat", "xyz") + mp4LargeBox("moov", mp4LargeBox("trak", video720.substr(8))),
       mp4, 1280, 720},
      {"size-0 moov runs to the end", mp4Ftyp() + std::string("\0\0\0\0moov", 8) + moovBody, mp4, 1280, 720},
      {"size-0 box inside moov runs to moov's end",
       mp4Ftyp() + mp4Box("moov", std::string("\0\0\0\0trak", 8) + tkhdBox(800, 600)), mp4, 800, 600},
      {"size-0 media data first hides the rest", mp4Ftyp() + std::string("\0\0\0\0mdat", 8) + mp4Box("moov", video720),
       mp4, 0, 0},
      {"eight nested containers are read", nested(eight, tkhdBox(320, 240)), mp4, 320, 240},
      {"nine nested containers are not", nested(nine, tkhdBox(320, 240)), mp4, 0, 0},
      {"child past its parent ends that parent", mp4File(trakPastMoov + video720), mp4, 0, 0},
      {"the next top-level box is still read",
       mp4Box("moov", trakPastMoov) + mp4Box("moov", video720), mp4, 1280, 720},
      {"top-level box past the end", mp4Ftyp() + mp4Box("moov", video720).substr(0, 60), mp4, 0, 0},
      {"size smaller than its header", mp4Ftyp() + std::string("\0\0\0\x04moov", 8) + moovBody, mp4, 0, 0},
      {"64-bit size smaller than its header",
       mp4Ftyp() + std::string("\0\0\0\x01moov\0\0\0\0\0\0\0\x0f", 16) + moovBody, mp4, 0, 0},
      {"64-bit size of all ones", std::string("\0\0\0\x01moov", 8) + std::string(8, '\xFF') + moovBody, mp4, 0, 0},
      {"64-bit size field cut off", std::string("\0\0\0\x01moov\0\0\0", 11), mp4, 0, 0},
      {"track header too short for a size", mp4File(mp4Box("trak", mp4Box("tkhd", std::string(70, '\0')) + tkhdBox(1, 1))),
       mp4, 1, 1},
      {"empty track header does not borrow the next box",
       mp4File(mp4Box("trak", mp4Box("tkhd", "") + mp4Box("free", std::string(100, '\x11')))), mp4, 0, 0},
      {"width without height", mp4File(mp4Track(1280, 0)), mp4, 0, 0},
      {"no track at all", mp4Ftyp() + mp4Box("mdat", std::string(500, '\0')), mp4, 0, 0},
      {"fewer than eight bytes", std::string("\0\0\0\x08mo", 6), mp4, 0, 0},
      {"garbage", std::string(300, '\xA5'), mp4, 0, 0},
      {"zeros", std::string(300, '\0'), mp4, 0, 0},
      {"empty", "", mp4, 0, 0},
      {"a Matroska file is no MP4", mkvFile(mkvVideoTrack(1, 1280, 720)), mp4, 0, 0},
  };
  checkTable(cases);
}

// Every strict prefix must give nothing: a cut box either claims more than the remaining range or
// fails to read, so a partial header is never taken as a size.
TEST(ProbeMp4, EveryTruncationFailsQuietly) {
  const std::string file = mp4File(mp4Track(0, 0) + mp4Track(1280, 720, 1));
  for (size_t length = 0; length < file.size(); ++length)
    EXPECT_FALSE(probeMemory(file.substr(0, length), VideoContainer::Mp4)) << length;
  // The whole file gives the second track's size; the first track, 0 by 0, is passed over.
  EXPECT_EQ(probeMemory(file, VideoContainer::Mp4), (VideoFrame{1280, 720}));
}

TEST(ProbeMp4, DeepNestingStopsAtTheBound) {
  // 10,000 nested "moov" boxes: the walk goes eight deep and no further.
  const std::string inner = tkhdBox(640, 480);
  std::string box;
  // Each header is 8 bytes. The box at `level` holds its own header, the level-1 headers inside it
  // and the track header, so the outermost box at level 10000 has size inner.size() + 80000 and
  // the innermost has inner.size() + 8.
  for (uint64_t level = 10000; level > 0; --level) box += bigEndian(inner.size() + 8 * level, 4) + "moov";
  box += inner;
  MemoryByteSource memory(box);
  CountingSource source(memory);
  EXPECT_FALSE(probeVideoBytes(source, box.size(), VideoContainer::Mp4));
  // One header is read per level from depth 0 to 8, and the walk at depth 9 returns at once. Each
  // parent's only child runs to that parent's end, so no level reads further, which gives about
  // nine reads.
  EXPECT_LE(source.reads, 20);
}

TEST(ProbeMatroska, Table) {
  const auto mkv = VideoContainer::Matroska;
  const std::string video1080 = mkvVideoTrack(2, 1920, 1080);
  // This entry has the same Video element as a real video entry, so only the TrackType encoding
  // separates it from one that is read: a two-byte value here, and none at all in `noType`.
  const std::string twoByteType =
      ebmlElement(kTrackEntry, ebmlUint(kTrackType, 1, 2) +
                                   ebmlElement(kVideo, ebmlUint(kPixelWidth, 640, 2) + ebmlUint(kPixelHeight, 480, 2)));
  const std::string noType =
      ebmlElement(kTrackEntry, ebmlElement(kVideo, ebmlUint(kPixelWidth, 640, 2) + ebmlUint(kPixelHeight, 480, 2)));
  // Builds an entry already marked as a video track with a one-byte TrackType 1, so only the Video
  // children vary between the cases that use it.
  const auto videoEntry = [](const std::string& videoChildren) {
    return ebmlElement(kTrackEntry, ebmlUint(kTrackType, 1, 1) + ebmlElement(kVideo, videoChildren));
  };
  // An unknown size leaves no end to skip to. A TrackEntry of unknown size runs to the end of its
  // Tracks and hides the entry after it, and a Cluster of unknown size before the Tracks ends the
  // walk, while a Cluster of known size is stepped over by its size. An ID whose first byte is 0
  // has no length marker and stops the walk. Only the low 32 bits of a pixel size count, and
  // 0x80000000 there gives nothing.
  const std::vector<ProbeCase> cases = {
      {"one video track", mkvFile(video1080), mkv, 1920, 1080},
      {"audio track first", mkvFile(mkvAudioTrack(1) + video1080), mkv, 1920, 1080},
      {"first video track wins", mkvFile(mkvVideoTrack(1, 720, 576) + video1080), mkv, 720, 576},
      {"Segment of unknown size",
       ebmlHeader() + ebmlUnknownElement(kSegment, ebmlElement(kInfo, "") + ebmlElement(kTracks, mkvAudioTrack(1) + video1080)),
       mkv, 1920, 1080},
      {"Tracks of unknown size",
       ebmlHeader() + ebmlUnknownElement(kSegment, ebmlUnknownElement(kTracks, mkvAudioTrack(1) + video1080)), mkv, 1920,
       1080},
      {"TrackEntry of unknown size",
       ebmlHeader() + ebmlElement(kSegment, ebmlElement(kTracks, ebmlUnknownElement(kTrackEntry, video1080.substr(2)))),
       mkv, 1920, 1080},
      {"entry after an unknown-size entry is not reached",
       ebmlHeader() + ebmlElement(kSegment, ebmlElement(kTracks, ebmlUnknownElement(kTrackEntry, mkvAudioTrack(1).substr(2)) + video1080)),
       mkv, 0, 0},
      {"Tracks at the top level", ebmlHeader() + ebmlElement(kTracks, video1080), mkv, 1920, 1080},
      {"Segments inside Segments",
       ebmlHeader() + ebmlElement(kSegment, ebmlElement(kSegment, ebmlUnknownElement(kSegment, ebmlElement(kTracks, video1080)))),
       mkv, 1920, 1080},
      {"clusters skipped by size",
       ebmlHeader() + ebmlElement(kSegment, ebmlElement(kCluster, std::string(5000, '\x42')) + ebmlElement(kTracks, video1080)),
       mkv, 1920, 1080},
      {"unknown-size element before Tracks ends the walk",
       ebmlHeader() + ebmlElement(kSegment, ebmlUnknownElement(kCluster, "") + ebmlElement(kTracks, video1080)), mkv, 0, 0},
      {"size of eight 0xFF bytes is unknown",
       ebmlHeader() + ebmlId(kSegment) + std::string(8, '\xFF') + ebmlElement(kTracks, video1080), mkv, 0, 0},
      {"TrackType 2 with no Video is passed over", mkvFile(mkvAudioTrack(1) + video1080), mkv, 1920, 1080},
      {"two-byte TrackType 00 01 is no video", mkvFile(twoByteType), mkv, 0, 0},
      {"no TrackType is no video", mkvFile(noType), mkv, 0, 0},
      {"empty TrackType says nothing",
       mkvFile(ebmlElement(kTrackEntry, ebmlElement(kTrackType, "") + ebmlUint(kTrackType, 1, 1) +
                                            ebmlElement(kVideo, ebmlUint(kPixelWidth, 64, 1) + ebmlUint(kPixelHeight, 48, 1)))),
       mkv, 64, 48},
      {"TrackType after Video counts", mkvFile(ebmlElement(kTrackEntry, ebmlElement(kVideo, ebmlUint(kPixelWidth, 64, 1) + ebmlUint(kPixelHeight, 48, 1)) + ebmlUint(kTrackType, 1, 1))),
       mkv, 64, 48},
      {"eight-byte pixel sizes", mkvFile(videoEntry(ebmlUint(kPixelWidth, 3840, 8) + ebmlUint(kPixelHeight, 2160, 8))), mkv,
       3840, 2160},
      {"pixel sizes kept in 32 bits",
       mkvFile(videoEntry(ebmlUint(kPixelWidth, (uint64_t(7) << 32) | 1280, 8) + ebmlUint(kPixelHeight, 720, 2))), mkv,
       1280, 720},
      {"negative as 32 bits", mkvFile(videoEntry(ebmlUint(kPixelWidth, 0x80000000u, 4) + ebmlUint(kPixelHeight, 720, 2))),
       mkv, 0, 0},
      {"nine-byte pixel size is not read",
       mkvFile(videoEntry(ebmlElement(kPixelWidth, std::string(7, '\0') + bigEndian(1280, 2)) + ebmlUint(kPixelHeight, 720, 2))),
       mkv, 0, 0},
      {"empty pixel size is zero", mkvFile(videoEntry(ebmlElement(kPixelWidth, "") + ebmlUint(kPixelHeight, 720, 2))), mkv, 0,
       0},
      {"later pixel size replaces earlier",
       mkvFile(videoEntry(ebmlUint(kPixelWidth, 1, 1) + ebmlUint(kPixelHeight, 720, 2) + ebmlUint(kPixelWidth, 1280, 2))),
       mkv, 1280, 720},
      {"other Video children skipped",
       mkvFile(videoEntry(ebmlUint(0x9A, 0, 1) + ebmlUint(kPixelWidth, 1280, 2) + ebmlElement(0x55B0, std::string(30, 'c')) +
                          ebmlUint(kPixelHeight, 720, 2))),
       mkv, 1280, 720},
      {"pixel size past the Video element is not read",
       mkvFile(ebmlElement(kTrackEntry, ebmlUint(kTrackType, 1, 1) + ebmlId(kVideo) + ebmlSize(4) + ebmlUint(kPixelWidth, 1280, 2) +
                                            ebmlUint(kPixelHeight, 720, 2))),
       mkv, 0, 0},
      {"ID with a zero first byte", ebmlHeader() + std::string("\0\x18\x53\x80\x67", 5) + ebmlElement(kTracks, video1080), mkv,
       0, 0},
      {"an MP4 is no Matroska file", mp4File(mp4Track(1280, 720)), mkv, 0, 0},
      {"garbage", std::string(300, '\xA5'), mkv, 0, 0},
      {"zeros", std::string(300, '\0'), mkv, 0, 0},
      {"empty", "", mkv, 0, 0},
  };
  checkTable(cases);
}

// A cut Matroska file may still give a frame, but never one other than 1920 by 1080; the whole
// file must give one.
TEST(ProbeMatroska, EveryTruncationFailsOrGivesTheSize) {
  const std::string file = mkvFile(mkvAudioTrack(1) + mkvVideoTrack(2, 1920, 1080));
  for (size_t length = 0; length <= file.size(); ++length) {
    if (const std::optional<VideoFrame> frame = probeMemory(file.substr(0, length), VideoContainer::Matroska)) {
      EXPECT_EQ(*frame, (VideoFrame{1920, 1080})) << length;
    }
  }
  EXPECT_TRUE(probeMemory(file, VideoContainer::Matroska));
}

TEST(ProbeMatroska, HundredThousandNestedSegmentsAreBounded) {
  std::string unknownSized = ebmlHeader();
  // Each level is a Segment ID followed by the 8-byte unknown size kUnknownSize8, with nothing
  // closing it, so all 100,000 Segments open one inside the other before the Tracks.
  for (int i = 0; i < 100000; ++i) unknownSized += ebmlId(kSegment) + kUnknownSize8;
  unknownSized += ebmlElement(kTracks, mkvVideoTrack(1, 1280, 720));
  // Known sizes, each Segment holding the next: headers written outside in.
  const std::string innermost = ebmlElement(kTracks, mkvVideoTrack(1, 1280, 720));
  std::string knownSized;
  for (uint64_t level = 100000; level > 0; --level)
    knownSized += ebmlId(kSegment) + ebmlSize(innermost.size() + 12 * (level - 1), 8);
  knownSized += innermost;
  for (const std::string* file : {&unknownSized, &knownSized}) {
    MemoryByteSource memory(*file);
    CountingSource source(memory);
    // Both files fail because the Tracks lie below the nesting bound, and deeper Segments are
    // passed over instead of followed.
    EXPECT_FALSE(probeVideoBytes(source, file->size(), VideoContainer::Matroska));
    // The read count stays small and fixed however many Segments there are.
    EXPECT_LE(source.reads, 60);
  }
  // A few nested Segments are followed.
  std::string few = ebmlElement(kTracks, mkvVideoTrack(1, 1280, 720));
  // Eight unknown-size Segments around the Tracks, with no EBML header before them, still reach
  // the Tracks, because the bound lets this depth through.
  for (int i = 0; i < kMatroskaMaxSegmentNesting; ++i) few = ebmlUnknownElement(kSegment, few);
  EXPECT_EQ(probeMemory(few, VideoContainer::Matroska), (VideoFrame{1280, 720}));
}

// One readEbmlVint case: `ok` says whether a value is read, and `value` and `length` are checked
// only when it is.
struct VintCase {
  std::string bytes;
  bool idForm;
  uint64_t end;  // range end; the position starts at 0
  bool ok;
  uint64_t value;
  int length;
};

TEST(ReadEbmlVint, Table) {
  // As a size, the first byte's leading one bit marks the length and is removed: 0x81 reads as 1,
  // but as 0x81 when read as an ID, and 1A 45 DF A3 loses its 0x10 marker to give 0x0A45DFA3.
  // Eight 0xFF bytes read as the single byte 0x7F, because the first byte alone sets the length.
  // 0x20 marks three bytes, so with only two present the read fails.
  const std::vector<VintCase> cases = {
      {"\x81", false, 1, true, 1, 1},
      {"\x81", true, 1, true, 0x81, 1},
      {"\xFF", false, 1, true, 0x7F, 1},
      {"\x40\x02", false, 2, true, 2, 2},
      {"\x1A\x45\xDF\xA3", true, 4, true, 0x1A45DFA3, 4},
      {"\x1A\x45\xDF\xA3", false, 4, true, 0x0A45DFA3, 4},
      {std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), false, 8, true, (uint64_t(1) << 56) - 1, 8},
      {std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), true, 8, true, 0x01FFFFFFFFFFFFFFu, 8},
      {std::string(8, '\xFF'), false, 8, true, 0x7F, 1},
      {std::string("\x01\0\0\0\0\0\0\x05", 8), false, 8, true, 5, 8},
      {std::string("\0\x81", 2), false, 2, false, 0, 0},   // no marker bit in the first byte
      {"\x40\x02", false, 1, false, 0, 0},                 // runs past the range end
      {"\x20\x02", false, 3, false, 0, 0},                 // runs past the data
      {"\x81", false, 0, false, 0, 0},                     // empty range
      {"", false, 5, false, 0, 0},                         // nothing to read
  };
  for (const VintCase& c : cases) {
    // Labels each case with its bytes, printed with escapes, since the cases have no names.
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    MemoryByteSource source(c.bytes);
    uint64_t position = 0;
    const std::optional<EbmlVint> read = readEbmlVint(source, position, c.end, c.idForm);
    EXPECT_EQ(read.has_value(), c.ok);
    if (read) {
      EXPECT_EQ(read->value, c.value);
      EXPECT_EQ(read->length, c.length);
      // On success the cursor, which starts at 0, ends right after the integer.
      EXPECT_EQ(position, uint64_t(c.length));
    } else {
      // On failure the cursor is left at 0.
      EXPECT_EQ(position, 0u);
    }
  }
}

// 0x42 has its marker at 0x40, so it starts a two-byte integer: 0x02 then 0x10 give 0x210, read
// from position 2 and leaving the cursor at 4.
TEST(ReadEbmlVint, ReadsAtThePositionGiven) {
  const std::string bytes("\x99\x99\x42\x10", 4);
  MemoryByteSource source(bytes);
  uint64_t position = 2;
  const std::optional<EbmlVint> read = readEbmlVint(source, position, 4, false);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->value, 0x210u);
  EXPECT_EQ(position, 4u);
  // At 4 the range [4, 4) is empty, so the next read fails.
  EXPECT_FALSE(readEbmlVint(source, position, 4, false));
}

TEST(VideoContainerFor, Table) {
  EXPECT_EQ(videoContainerFor(u".mp4"), VideoContainer::Mp4);
  EXPECT_EQ(videoContainerFor(u".MOV"), VideoContainer::Mp4);
  EXPECT_EQ(videoContainerFor(u".m4v"), VideoContainer::Mp4);
  EXPECT_EQ(videoContainerFor(u".MKV"), VideoContainer::Matroska);
  EXPECT_EQ(videoContainerFor(u".webm"), VideoContainer::Matroska);
  // Extensions outside the five probed ones, an empty extension and ".mp4" with a trailing space
  // all give None; only letter case is ignored.
  for (const char16_t* other : {u".avi", u".wmv", u".ts", u".m2ts", u".mpg", u".mpeg", u"", u".mp4 "})
    EXPECT_EQ(videoContainerFor(other), VideoContainer::None);
}

TEST(ProbeVideoSize, ReadsFiles) {
  ScratchFolder folder;
  const std::string mp4 = mp4File(mp4Track(0, 0) + mp4Track(1280, 720));
  const std::string mkv = mkvFile(mkvAudioTrack(1) + mkvVideoTrack(2, 3840, 2160));
  struct FileCase {
    std::string name;
    const std::string* bytes;
    int32_t width, height;  // 0: no size
  };
  const std::string empty;
  // The extension alone chooses the reader. MP4 bytes in "f.avi" give nothing because .avi is not
  // probed, and MP4 bytes in "i.mkv" give nothing because the Matroska reader does not accept
  // them. The empty "h.mp4" gives nothing because its size is 0.
  const std::vector<FileCase> cases = {
      {"a.mp4", &mp4, 1280, 720},      {"b.MOV", &mp4, 1280, 720},  {"c.m4v", &mp4, 1280, 720},
      {"d.mkv", &mkv, 3840, 2160},     {"e.WebM", &mkv, 3840, 2160}, {"f.avi", &mp4, 0, 0},
      {"g.ts", &mkv, 0, 0},            {"h.mp4", &empty, 0, 0},      {"i.mkv", &mp4, 0, 0},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder.write(c.name, *c.bytes);
    EXPECT_EQ(probeVideoSize(path), expectedFrame(c.width, c.height));
  }
  // A missing file and a folder named like a video both give nothing.
  EXPECT_FALSE(probeVideoSize(folder / "missing.mp4"));
  fs::create_directory(folder / "folder.mkv");
  EXPECT_FALSE(probeVideoSize(folder / "folder.mkv"));
}

// Probes a file through a read counter, the way probeVideoSize reads it; `reads` counts them.
std::optional<VideoFrame> probeFileCounted(const fs::path& path, VideoContainer container, int& reads) {
  platform::InputFile file;
  if (!file.open(path)) return std::nullopt;
  const Result<uint64_t> size = file.size();
  // Unlike probeVideoSize, this does not check for a size of 0; probeVideoBytes returns nothing
  // for it.
  if (!size) return std::nullopt;
  FileByteSource fileSource(file);
  CountingSource source(fileSource);
  std::optional<VideoFrame> frame = probeVideoBytes(source, *size, container);
  // `reads` is set only when the file opened and its size was read; otherwise it keeps the
  // caller's value.
  reads = source.reads;
  return frame;
}

// Writes `bytes` at `offset` of an existing file.
void writeAt(const fs::path& path, uint64_t offset, const std::string& bytes) {
  // Opening for input and output together keeps the file's contents, where output alone would
  // truncate them, so the write replaces bytes in place.
  std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(std::streamoff(offset));
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(ProbeVideoSize, TwoGigabyteSparseFilesTakeAFewReads) {
  ScratchFolder folder;
  // Two GiB, 2^31 bytes.
  constexpr uint64_t kSize = uint64_t(2) << 30;

  // MP4 with its movie box after 2 GB of media data.
  const std::string moov = mp4Box("moov", mp4Track(0, 0) + mp4Track(1920, 1080, 1));
  // An mdat header with size field 1, so its real size follows as the 8-byte large size written
  // next.
  const std::string head = mp4Ftyp() + std::string("\0\0\0\x01mdat", 8);
  // The mdat starts at head.size() - 8 and must end where the moov begins, at kSize - moov.size();
  // the difference is this size, so stepping over the mdat lands exactly on the moov.
  const uint64_t mdatSize = kSize - head.size() + 8 - moov.size();
  const fs::path mp4 = folder.write("big.mp4", head + bigEndian(mdatSize, 8));
  // Growing the file fills everything after the written head with zeros.
  fs::resize_file(mp4, kSize);
  writeAt(mp4, kSize - moov.size(), moov);

  // Matroska with a Segment of unknown size, a 2 GB Cluster, then the Tracks.
  const std::string tracks = ebmlElement(kTracks, mkvAudioTrack(1) + mkvVideoTrack(2, 1280, 720));
  // Ends with the Cluster ID; the Cluster's 8-byte size follows.
  const std::string mkvHead = ebmlHeader() + ebmlId(kSegment) + kUnknownSize8 + ebmlId(kCluster);
  // Subtracting the 8-byte size field as well makes the Cluster end exactly where the Tracks are
  // written at the end of the file.
  const uint64_t clusterSize = kSize - mkvHead.size() - 8 - tracks.size();
  const fs::path mkv = folder.write("big.mkv", mkvHead + ebmlSize(clusterSize, 8));
  fs::resize_file(mkv, kSize);
  writeAt(mkv, kSize - tracks.size(), tracks);

  // Nothing but zeros.
  const fs::path zerosMp4 = folder.write("zeros.mp4");
  // An MP4 of zeros opens with a box of size 0 and type 0, which takes the whole file and is no
  // container, so one header read ends the walk; for Matroska a first byte of 0 is no ID.
  fs::resize_file(zerosMp4, kSize);
  const fs::path zerosMkv = folder.write("zeros.mkv");
  fs::resize_file(zerosMkv, kSize);

  int reads = 0;
  EXPECT_EQ(probeFileCounted(mp4, VideoContainer::Mp4, reads), (VideoFrame{1920, 1080}));
  // The walk reads the leading boxes, the mdat header and its large size, and then the moov's
  // boxes; the two gigabytes in between are stepped over, not read.
  EXPECT_LE(reads, 20);
  EXPECT_EQ(probeFileCounted(mkv, VideoContainer::Matroska, reads), (VideoFrame{1280, 720}));
  EXPECT_LE(reads, 60);
  EXPECT_FALSE(probeFileCounted(zerosMp4, VideoContainer::Mp4, reads));
  EXPECT_LE(reads, 3);
  EXPECT_FALSE(probeFileCounted(zerosMkv, VideoContainer::Matroska, reads));
  EXPECT_LE(reads, 3);

  // The same files through probeVideoSize, which opens them itself.
  EXPECT_EQ(probeVideoSize(mp4), (VideoFrame{1920, 1080}));
  EXPECT_EQ(probeVideoSize(mkv), (VideoFrame{1280, 720}));
}

// Counts the reads a probe asks of a block of memory.
class ReadCountingSource final : public ByteSource {
 public:
  // Counts like CountingSource, but reads from its own MemoryByteSource over `bytes`, with 64-bit
  // counters to compare against kProbeMaxReads and kProbeMaxBytes.
  explicit ReadCountingSource(std::string_view bytes) : memory_(bytes) {}
  bool seek(uint64_t offset) override { return memory_.seek(offset); }
  bool read(uint8_t* buffer, size_t count) override {
    ++reads;
    bytes += count;
    return memory_.read(buffer, count);
  }
  uint64_t reads = 0, bytes = 0;

 private:
  MemoryByteSource memory_;
};

// Beside a 100 MB Matroska file of 2-byte Void elements in an unknown-size Segment, or an MP4
// of 8-byte "free" boxes, a conversion waited minutes for the probe. The probe now stops after
// a bounded number of reads, whatever the file's size; the figures, not the time, are checked.
TEST(ProbeVideoBytes, PaddingFilesStopAtTheReadBudget) {
  const std::string voids = [] {
    std::string padding;
    // Two million 2-byte Voids (4 MB) fill an unknown-size Segment before the Tracks. With at
    // least one read per element, walking them needs more than kProbeMaxReads, 2^18 = 262,144
    // reads, so the budget ends the walk first.
    for (int i = 0; i < 2'000'000; ++i) padding += std::string("\xEC\x80", 2);  // Void, size 0
    return ebmlHeader() + ebmlId(0x18538067) + kUnknownSize8 + padding + ebmlElement(0x1654AE6B, mkvVideoTrack(1, 640, 360));
  }();
  const std::string frees = [] {
    std::string padding;
    // A million empty free boxes, one 8-byte header read each, nearly four times the read budget,
    // come before the real file.
    for (int i = 0; i < 1'000'000; ++i) padding += mp4Box("free", "");
    return mp4Ftyp() + padding + mp4File(mp4Track(640, 360));
  }();
  for (const auto& [bytes, container] : {std::pair{&voids, VideoContainer::Matroska}, std::pair{&frees, VideoContainer::Mp4}}) {
    ReadCountingSource source(*bytes);
    EXPECT_FALSE(probeVideoBytes(source, bytes->size(), container));
    EXPECT_LE(source.reads, kProbeMaxReads);
    EXPECT_GE(source.reads, kProbeMaxReads / 2);  // it did walk up to the bound
    // The byte limit of 16 MiB holds as well.
    EXPECT_LE(source.bytes, kProbeMaxBytes);
  }
}

// The same layout with padding within the budget still gives its size: the bound is far above
// what a real file needs.
TEST(ProbeVideoBytes, PaddingWithinTheBudgetStillFindsTheSize) {
  std::string padding;
  // Ten thousand Voids (20,000 bytes) need far fewer reads than the budget allows, so the Tracks
  // after them are reached.
  for (int i = 0; i < 10'000; ++i) padding += std::string("\xEC\x80", 2);
  const std::string file = ebmlHeader() + ebmlId(0x18538067) + kUnknownSize8 + padding +
                           ebmlElement(0x1654AE6B, mkvVideoTrack(1, 640, 360));
  ReadCountingSource source(file);
  EXPECT_EQ(probeVideoBytes(source, file.size(), VideoContainer::Matroska), (VideoFrame{640, 360}));
  // This keeps the walk under three reads per Void on average, far below kProbeMaxReads.
  EXPECT_LT(source.reads, 30'000u);
}

}  // namespace
}  // namespace tav
