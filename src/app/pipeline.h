// The per-file pipeline: read, decode, parse, drop credits, group by language, name after
// the matching video, render and write. Safe to call from several threads at once for
// different inputs; shares only the read-only plan and the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "video/video_match.h"

namespace tav {

enum class TargetFormat { Smi = 0, Srt = 1, Ass = 2 };

// The outcome of one input: `message` is empty on success, else one of the Korean messages.
struct FileResult {
  bool ok = false;
  std::u16string message;
};

namespace messages {
inline constexpr char16_t kCannotOpen[] = u"파일을 열 수 없습니다.";
inline constexpr char16_t kSizeFailed[] = u"파일 크기 확인에 실패했습니다.";
inline constexpr char16_t kReadFailed[] = u"파일 읽기에 실패했습니다.";
inline constexpr char16_t kEncodingFailed[] = u"파일 인코딩을 해석하지 못했습니다.";
inline constexpr char16_t kNoCues[] = u"변환 가능한 자막 구간을 찾지 못했습니다.";
inline constexpr char16_t kOnlyCredits[] = u"크레딧(제작자 정보) 제거 후 변환 가능한 자막이 없습니다.";
inline constexpr char16_t kSaveFailed[] = u"변환 파일 저장에 실패했습니다.";
}  // namespace messages

// ".smi", ".ass", or ".srt" for Srt and any other value.
std::u16string extensionFor(TargetFormat target);

// The whole output document of one language group in the target format.
std::u16string renderDocument(TargetFormat target, const CueList& cues, int32_t playResX,
                              int32_t playResY, int32_t fontSize, const SmiStyleSheet& styleSheet);

// The base font size for a video of the given height: height * 75 / 1080 rounded half away
// from zero, at least 10.
int32_t fontSizeForHeight(int32_t height);

// Converts one input. Never throws: every problem becomes a failed result.
FileResult convertFile(const std::filesystem::path& input, TargetFormat target, const DirectoryPlan& plan);

}  // namespace tav
