// Frame size of MP4/QuickTime and Matroska/WebM videos, read from their headers only: the
// probes walk boxes and elements by their sizes, a few bytes at a time, and never read media
// data. Every probe survives any bytes; nesting is bounded, so no input can exhaust the stack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "video/byte_source.h"

namespace tav {

// A frame size in pixels as a video's header gives it.
struct VideoFrame {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const VideoFrame&) const = default;
};

// The frame size, when one was found (both sides above zero); nothing for a video without one,
// one that cannot be opened or read, or one of another container. Throws only std::bad_alloc.
// Only ".mp4", ".mov", ".m4v" (MP4 boxes) and ".mkv", ".webm" (Matroska) are probed.
std::optional<VideoFrame> probeVideoSize(const std::filesystem::path& video);

enum class VideoContainer { None, Mp4, Matroska };

// The reader for a video extension (dot included, any letter case).
VideoContainer videoContainerFor(std::u16string_view extension);

// The work one probe may do: headers sit in the first few megabytes of any real video and take
// a few hundred element reads, so a file that needs more (millions of tiny padding elements,
// say) is given up rather than walked to its end.
inline constexpr uint64_t kProbeMaxReads = 1 << 18;
inline constexpr uint64_t kProbeMaxBytes = 16 << 20;

// Runs the container's reader over the bytes 0..size of `source` (what probeVideoSize does
// with an open file), with at most kProbeMaxReads reads of kProbeMaxBytes in all; a read past
// the budget fails like one past the end. Nothing for None or an empty source.
std::optional<VideoFrame> probeVideoBytes(ByteSource& source, uint64_t size, VideoContainer container);

// The deepest MP4 range that is read: the top level is depth 0, so a track header inside
// eight nested container boxes is read and one inside nine is not.
inline constexpr int kMp4MaxDepth = 8;

// Walks the MP4 boxes of [start, end) at `depth`, descending "moov", "trak", "mdia", "minf"
// and "stbl", for the first "tkhd" (in file order, depth first) with a non-zero width and
// height. A box that claims to run past `end` ends the walk.
std::optional<VideoFrame> probeMp4Boxes(ByteSource& source, uint64_t start, uint64_t end, int depth);

// How many Segments nested in Segments are followed; a deeper Segment is skipped like any
// other element. A normal file has one.
inline constexpr int kMatroskaMaxSegmentNesting = 8;

// Walks the Matroska elements of [start, end), descending Segments and scanning Tracks, for
// the first video TrackEntry (in file order) with both pixel sizes. `segmentDepth` counts the
// Segments around the range.
std::optional<VideoFrame> probeMatroska(ByteSource& source, uint64_t start, uint64_t end, int segmentDepth = 0);

// Reads the children of one TrackEntry payload [start, end): its size when the entry is a
// video track (TrackType 1) whose PixelWidth and PixelHeight are both above 0.
std::optional<VideoFrame> probeTrackEntry(ByteSource& source, uint64_t start, uint64_t end);

// An EBML variable-length integer and the bytes it took (1 to 8).
struct EbmlVint {
  uint64_t value = 0;
  int length = 0;
};

// Reads an EBML variable-length integer at the cursor `position`, which must lie with all its
// bytes below `end`. As an ID (`idForm`) the length-marker bit is kept, as a size it is
// removed. When one is read, `position` moves past it; otherwise it is left where it was.
std::optional<EbmlVint> readEbmlVint(ByteSource& source, uint64_t& position, uint64_t end, bool idForm);

}  // namespace tav
