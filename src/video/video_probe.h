// Frame size of MP4/QuickTime and Matroska/WebM videos, read from their headers only: the
// probes walk boxes and elements by their sizes, a few bytes at a time, and never read media
// data. Every probe survives any bytes; nesting is bounded, so no input can exhaust the stack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "video/byte_source.h"

namespace tav {

// True when a frame size was found; then both out-parameters are written. Throws only
// std::bad_alloc.
// Only ".mp4", ".mov", ".m4v" (MP4 boxes) and ".mkv", ".webm" (Matroska) are probed.
bool probeVideoSize(const std::filesystem::path& video, int32_t& width, int32_t& height);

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
// the budget fails like one past the end. False for None or an empty source.
bool probeVideoBytes(ByteSource& source, uint64_t size, VideoContainer container, int32_t& width, int32_t& height);

// The deepest MP4 range that is read: the top level is depth 0, so a track header inside
// eight nested container boxes is read and one inside nine is not.
inline constexpr int kMp4MaxDepth = 8;

// Walks the MP4 boxes of [start, end) at `depth`, descending "moov", "trak", "mdia", "minf"
// and "stbl"; true when a "tkhd" with a non-zero width and height was found (the first in file
// order, depth first), which is then stored. A box that claims to run past `end` ends the walk.
bool probeMp4Boxes(ByteSource& source, uint64_t start, uint64_t end, int depth, int32_t& width, int32_t& height);

// How many Segments nested in Segments are followed; a deeper Segment is skipped like any
// other element. A normal file has one.
inline constexpr int kMatroskaMaxSegmentNesting = 8;

// Walks the Matroska elements of [start, end), descending Segments and scanning Tracks; true
// when a video TrackEntry with both pixel sizes was found (the first in file order), which is
// then stored. `segmentDepth` counts the Segments around the range.
bool probeMatroska(ByteSource& source, uint64_t start, uint64_t end, int32_t& width, int32_t& height,
                   int segmentDepth = 0);

// Reads the children of one TrackEntry payload [start, end); true, storing the size, when the
// entry is a video track (TrackType 1) whose PixelWidth and PixelHeight are both above 0.
bool probeTrackEntry(ByteSource& source, uint64_t start, uint64_t end, int32_t& width, int32_t& height);

// Reads an EBML variable-length integer at `position`, which must lie with all its bytes below
// `end`. As an ID (`idForm`) the length-marker bit is kept, as a size it is removed. On success
// stores the value and its length (1 to 8) and moves `position` past it.
bool readEbmlVint(ByteSource& source, uint64_t& position, uint64_t end, bool idForm, uint64_t& value, int& length);

}  // namespace tav
