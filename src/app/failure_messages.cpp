/*
 * Turns each ErrorKind into the Korean sentence shown to the user, through a table laid out in the
 * enum's order. caughtError classifies the exception being handled, and convertingAloneMessage
 * gives the English reason a --collect run falls back to converting alone.
 */
#include "app/failure_messages.h"

#include <array>
#include <new>
#include <utility>

namespace tav {

namespace {

// Shared by every kind of output-writing failure, and the fallback for an unknown kind.
constexpr char16_t kSaveFailed[] = u"변환 파일 저장에 실패했습니다.";

// In the order of ErrorKind; the static_assert below keeps the two in step.
constexpr std::array<std::pair<ErrorKind, const char16_t*>, 17> kMessages = {{
    {ErrorKind::Open, u"파일을 열 수 없습니다."},
    {ErrorKind::Size, u"파일 크기 확인에 실패했습니다."},
    {ErrorKind::Read, u"파일 읽기에 실패했습니다."},
    {ErrorKind::TooLarge, u"파일이 너무 큽니다(최대 512MiB)."},
    {ErrorKind::Encoding, u"파일 인코딩을 해석하지 못했습니다."},
    {ErrorKind::NoCues, u"변환 가능한 자막 구간을 찾지 못했습니다."},
    {ErrorKind::OnlyCredits, u"크레딧(제작자 정보) 제거 후 변환 가능한 자막이 없습니다."},
    {ErrorKind::Unexpected, u"자막 변환에 실패했습니다."},
    {ErrorKind::Create, kSaveFailed},
    {ErrorKind::Write, kSaveFailed},
    {ErrorKind::Move, kSaveFailed},
    {ErrorKind::NoFreeName, kSaveFailed},
    {ErrorKind::Lock, kSaveFailed},
    {ErrorKind::Truncate, kSaveFailed},
    {ErrorKind::TempFolder, u"임시 폴더를 사용할 수 없습니다."},
    {ErrorKind::UnreadTimings, u"자막 시간 줄 대부분을 읽지 못했습니다."},
    {ErrorKind::EmptyFile, u"빈 파일입니다."},
}};

// Entry i must hold kind i, so failureMessage can index the table by the kind's value.
constexpr bool inKindOrder() {
  for (size_t i = 0; i < kMessages.size(); ++i)
    if (size_t(kMessages[i].first) != i) return false;
  return true;
}
// The build fails if an entry is out of order or the table's length is not EmptyFile's value plus
// one.
static_assert(inKindOrder() && size_t(ErrorKind::EmptyFile) + 1 == kMessages.size(), "one message per ErrorKind");

}  // namespace

Error caughtError() {
  try {
    // Rethrowing the exception being handled lets its type be sorted by the catch clauses below.
    throw;
  } catch (const std::bad_alloc&) {
    // Only running out of memory carries a system code; any other exception becomes Unexpected
    // with code 0.
    return Error{ErrorKind::Unexpected, platform::outOfMemoryCode()};
  } catch (...) {
    return Error{ErrorKind::Unexpected};
  }
}

std::u16string_view failureMessage(ErrorKind kind) {
  const size_t index = size_t(kind);
  // A value past the table falls back to the "saving failed" sentence.
  return index < kMessages.size() ? kMessages[index].second : kSaveFailed;
}

std::u16string convertingAloneMessage(const Result<GatherOutcome>& gathered) {
  // A successful result here is the Alone outcome.
  if (gathered)
    return u"--collect: a path cannot go through the queue (a line break or blanks at either end); "
           u"converting these files alone";
  // The temporary folder's failure has its own fixed sentence, with no system reason.
  if (gathered.error().kind == ErrorKind::TempFolder)
    return u"--collect: the temporary folder cannot be used safely (a link, another user's, or open to "
           u"others); converting these files alone";
  const std::u16string reason = platform::systemErrorText(gathered.error().code);
  // The reason goes in brackets only when the system has a text for the code, as for Lock with
  // code 0, which gets no brackets.
  return u"--collect: the queue or its locks cannot be used" + (reason.empty() ? u"" : u" (" + reason + u")") +
         u"; converting these files alone";
}

}  // namespace tav
