// Hand-written scanners for the SAMI tags that the reader and the same-format cleaner look
// for. Each one finds exactly what its pattern (quoted below, case-insensitive, "$" = end
// of the text scanned) would find with leftmost, greedy/lazy ECMAScript matching, but in
// time linear in the text: the patterns themselves backtrack quadratically on text with many
// "<sync" or "<p" and no ">" after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tav {

// One match of "<sync[^>]*start\s*=\s*["']?\s*(\d+)[^>]*>" (a quoted start is read as well).
struct SyncTagMatch {
  size_t start = 0;        // the "<"
  size_t end = 0;          // just after the ">"
  size_t digitsStart = 0;  // group 1
  size_t digitsEnd = 0;
};

// The leftmost match that begins at or after `from`.
std::optional<SyncTagMatch> findSyncTag(std::u16string_view text, size_t from);

// A SYNC tag whose start value fits a signed 32-bit number.
struct SyncTag {
  size_t start = 0;  // the "<"
  size_t end = 0;    // just after the ">"
  int64_t startMs = 0;
};

// Every SYNC tag in document order, matches taken one after the other from the start. A tag
// whose start value does not fit 32 bits is left out, as if it had no Start attribute.
std::vector<SyncTag> findSyncTags(std::u16string_view text);

// The next tag of findSyncTags after a match that ended at `from` (0 for the first).
// None when no tag is left.
std::optional<SyncTag> findNextSyncTag(std::u16string_view text, size_t from);

// One match of "<p[^>]*class\s*=\s*["']?([^"'\s>]+)[^>]*>([\s\S]*?)(?=(<p[^>]*>|$))".
struct ParagraphMatch {
  size_t start = 0;       // the "<"
  size_t end = 0;         // end of the content: the next paragraph tag or the end of the text
  size_t classStart = 0;  // group 1
  size_t classEnd = 0;
  size_t bodyStart = 0;   // group 2, just after the tag's ">"
  size_t bodyEnd = 0;     // == end
};

// The leftmost match that begins at or after `from`.
std::optional<ParagraphMatch> findClassedParagraph(std::u16string_view text, size_t from);

// The position of the first match of "</\s*(body|sami)\b[^>]*>", or npos.
size_t findClosingTag(std::u16string_view text);

}  // namespace tav
