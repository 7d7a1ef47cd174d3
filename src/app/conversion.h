// The conversion itself, from decoded text to the output documents, without any file or
// folder access: the program and the fuzzers run exactly this. Thread-safe; never throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "text/formats.h"
#include "text/language_code.h"

namespace tav {

namespace messages {
inline constexpr char16_t kCannotOpen[] = u"파일을 열 수 없습니다.";
inline constexpr char16_t kSizeFailed[] = u"파일 크기 확인에 실패했습니다.";
inline constexpr char16_t kReadFailed[] = u"파일 읽기에 실패했습니다.";
inline constexpr char16_t kEncodingFailed[] = u"파일 인코딩을 해석하지 못했습니다.";
inline constexpr char16_t kTooLarge[] = u"파일이 너무 큽니다(최대 512MiB).";
inline constexpr char16_t kNoCues[] = u"변환 가능한 자막 구간을 찾지 못했습니다.";
inline constexpr char16_t kOnlyCredits[] = u"크레딧(제작자 정보) 제거 후 변환 가능한 자막이 없습니다.";
inline constexpr char16_t kSaveFailed[] = u"변환 파일 저장에 실패했습니다.";
}  // namespace messages

// The frame an ASS document is laid out for: the matched video's, else 1920 x 1080.
struct FrameSize {
  int32_t width = 1920;
  int32_t height = 1080;
};

// The base font size for a video of the given height: height * 75 / 1080 rounded half away
// from zero, at least 10.
int32_t fontSizeForHeight(int32_t height);

// The whole output document of one language group in the target format. A SAMI document
// carries `title` and the class of `language`.
std::u16string renderDocument(TargetFormat target, const CueList& cues, int32_t playResX, int32_t playResY,
                              int32_t fontSize, const SmiStyleSheet& styleSheet, std::u16string_view title = {},
                              Language language = {});

// The document holding two languages (see --dual) in the target format: for ASS the first at
// the bottom and the second at the top, each with its own timing (renderDualAss); for the
// others both stacked in shared cues, the second in italics (stackLanguages).
std::u16string renderDualDocument(TargetFormat target, const CueList& first, const CueList& second,
                                  const FrameSize& frame, const SmiStyleSheet& styleSheet);

// The two languages of a dual document among one input's language keys (in the order they
// first appear; undetermined does not count): "ko" first when present, else the first key;
// the second is the first other key. False when there are not two.
bool chooseDualLanguages(const std::vector<Language>& languages, size_t& first, size_t& second);

// The name segment of a dual document: "ko.dual", or "dual" when the first language is
// undetermined.
std::u16string dualSegment(Language firstLanguage);

// One output file's content: `segment` is the language segment of its name (an ISO 639-1 code
// such as "ko", "en", "ja"; empty for none; "ko.dual" for a dual document), `text` the whole
// document.
struct OutputDocument {
  std::u16string segment;
  std::u16string text;
};

// The documents of one input, in the order they are written (language codes in byte order),
// or `failure`: the message of the step that failed (no documents then).
struct Conversion {
  std::vector<OutputDocument> documents;
  const char16_t* failure = nullptr;
};

// Converts a decoded text read from a file with the (lower-case) `extension`. An input in the
// target format gives one document, the text with only its credits cut; any other input is
// read into cues, credits removed, grouped by language and rendered. `text` is taken over and
// released as early as possible, so a large input is not held in several forms at once.
// Unexpected errors (memory, a pattern out of stack) fail with the message of their step.
// `baseName` is the outputs' name without language segment and extension: a SAMI document's
// title is it plus "." and the language, unless undetermined. With `dual`, an input with two
// languages gives one more document, last, holding both (renderDualDocument; a same-format
// input is read into cues for it).
Conversion convertText(std::u16string text, std::u16string_view extension, TargetFormat target, const FrameSize& frame,
                       std::u16string_view baseName = {}, bool dual = false);

// The cues of one input's text by language, as the conversion reads them (credits removed,
// languages resolved, each group sorted by start), in the order the languages first appear;
// `failure` as for Conversion. The style sheet is read for SAMI input to any other format.
struct LanguageGroups {
  std::vector<std::pair<Language, CueList>> groups;
  SmiStyleSheet styleSheet;
  const char16_t* failure = nullptr;
};
LanguageGroups readLanguageGroups(std::u16string text, std::u16string_view extension, TargetFormat target);

}  // namespace tav
