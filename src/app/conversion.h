// The conversion itself, from decoded text to the output documents, without any file or
// folder access: the program and the fuzzers run exactly this. Thread-safe. An unexpected
// error (memory, a pattern out of stack) is thrown on to the caller's one barrier per file;
// every expected failure is a Result's Error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/account.h"
#include "platform/result.h"
#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "text/formats.h"
#include "text/language_code.h"

namespace tav {

// The frame an ASS document is laid out for: the matched video's, else 1920 x 1080.
struct FrameSize {
  int32_t width = 1920;
  int32_t height = 1080;
};

// The base font size for a video of the given height: height * 75 / 1080 rounded half away
// from zero, at least 10.
int32_t fontSizeForHeight(int32_t height);

// The whole output document of one language group in the target format, in UTF-8 (made so
// as it is written: never held whole in UTF-16). A SAMI document carries `title` and the
// class of `language`.
std::string renderDocument(SubtitleFormat target, const CueList& cues, int32_t playResX, int32_t playResY,
                           int32_t fontSize, const SmiStyleSheet& styleSheet, std::u16string_view title = {},
                           Language language = {});

// The document holding two languages (see --dual) in the target format, in UTF-8: for ASS the first at
// the bottom and the second at the top, each with its own timing (renderDualAss); for the
// others both stacked in shared cues, the second in italics (stackLanguages).
std::string renderDualDocument(SubtitleFormat target, const CueList& first, const CueList& second,
                               const FrameSize& frame, const SmiStyleSheet& styleSheet);

// The positions of the two languages of a dual document among one input's language keys.
struct DualLanguages {
  size_t first;
  size_t second;
  friend bool operator==(const DualLanguages&, const DualLanguages&) = default;
};

// The two languages of a dual document among one input's language keys (in the order they
// first appear; undetermined does not count): "ko" first when present, else the first key;
// the second is the first other key. None when there are not two.
std::optional<DualLanguages> chooseDualLanguages(const std::vector<Language>& languages);

// The name segment of a dual document: "ko.dual", or "dual" when the first language is
// undetermined.
std::u16string dualSegment(Language firstLanguage);

// One output file's content: `segment` is the language segment of its name (an ISO 639-1 code
// such as "ko", "en", "ja"; empty for none; "ko.dual" for a dual document), `text` the whole
// document in UTF-8, without a byte-order mark.
struct OutputDocument {
  std::u16string segment;
  std::string text;
};

// The documents of one input, in the order they are written (language codes in byte order),
// and the account of what did not reach them.
struct ConvertedText {
  std::vector<OutputDocument> documents;
  Account account;
};
// A converted text, or the Error of the step that failed: NoCues, OnlyCredits, UnreadTimings.
using Conversion = Result<ConvertedText>;

// Converts a decoded text read from an input of `format`. An input in the target format
// (inTargetFormat) gives one document, the text with only its credits cut; any other input is
// read into cues, credits removed, grouped by language and rendered. `text` is taken over and
// released as early as possible, so a large input is not held in several forms at once.
// `baseName` is the outputs' name without language segment and extension: a SAMI document's
// title is it plus "." and the language, unless undetermined. With `dual`, an input with two
// languages gives one more document, last, holding both (renderDualDocument; a same-format
// input is read into cues for it). `inputSegment` is the language segment of the input's name
// ("en" of movie.en.srt, see languageSuffixes): the same-format document keeps it as its own,
// so that a media server still tells the language of the cleaned copy.
Conversion convertText(std::u16string text, SubtitleFormat format, SubtitleFormat target, const FrameSize& frame,
                       std::u16string_view baseName = {}, bool dual = false, std::u16string_view inputSegment = {});

// The cues of one input's text by language, as the conversion reads them (credits removed,
// languages resolved, each group sorted by start), in the order the languages first appear.
// The style sheet is read for SAMI input to any other format. The account holds the credits cut
// and what the reader could not read.
struct LanguageGroups {
  std::vector<std::pair<Language, CueList>> groups;
  SmiStyleSheet styleSheet;
  Account account;
};
// Fails as the conversion does (NoCues, OnlyCredits, UnreadTimings when most timing lines could
// not be read).
Result<LanguageGroups> readLanguageGroups(std::u16string text, SubtitleFormat format, SubtitleFormat target);

}  // namespace tav
