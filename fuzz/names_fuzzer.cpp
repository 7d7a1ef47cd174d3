// Release-name tokens and match scores on arbitrary file names. The input is split at the first
// newline into a subtitle name and a video name (UTF-8).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "text/strings.h"
#include "video/release_name.h"
#include "video/video_match.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t newline = bytes.find('\n');
  const std::u16string first = tav::utf8ToUtf16(bytes.substr(0, newline));
  const std::u16string second =
      newline == std::string_view::npos ? std::u16string(u"video.mkv") : tav::utf8ToUtf16(bytes.substr(newline + 1));
  for (const std::u16string& stem : {first, second}) {
    tav::normalizeReleaseName(stem);
    tav::releaseYear(stem);
    tav::releaseEpisode(stem);
    tav::releaseNumbers(stem);
    tav::releaseTokens(stem);
  }
  // Names only: a slash would make these paths point elsewhere on the machine.
  if (first.find(u'/') != std::u16string::npos || second.find(u'/') != std::u16string::npos) return 0;
  if (first.find(u'\0') != std::u16string::npos || second.find(u'\0') != std::u16string::npos) return 0;
  const tav::DirectoryPlan plan;
  tav::scoreVideoMatch(tav::platform::pathFromText(u"/nonexistent-folder/" + first + u".smi"),
                       tav::platform::pathFromText(u"/nonexistent-folder/" + second + u".mkv"), plan);
  return 0;
}
