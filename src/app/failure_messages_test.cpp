#include "app/failure_messages.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace tav {
namespace {

// Running out of memory while reading cues was once reported as "no convertible cues" (the
// step that was running): an exception is its own kind, and says what it was.
TEST(FailureMessages, RegressionOutOfMemoryWasReportedAsTheRunningStep) {
  const auto errorOf = [](auto thrown) {
    try {
      throw thrown;
    } catch (...) {
      return caughtError();
    }
  };
  EXPECT_EQ(errorOf(std::bad_alloc()), (Error{ErrorKind::Unexpected, platform::outOfMemoryCode()}));
  EXPECT_EQ(errorOf(std::runtime_error("x")), (Error{ErrorKind::Unexpected, 0}));
  EXPECT_EQ(failureMessage(ErrorKind::Unexpected), u"자막 변환에 실패했습니다.");
  EXPECT_NE(failureMessage(ErrorKind::Unexpected), failureMessage(ErrorKind::NoCues));
}

TEST(FailureMessages, ConvertingAloneSaysWhy) {
  const struct {
    Result<GatherOutcome> gathered;
    std::u16string_view want;
  } cases[] = {
      {GatherOutcome::Alone,
       u"--collect: a path cannot go through the queue (a line break or blanks at either end); converting these "
       u"files alone"},
      {Error{ErrorKind::TempFolder},
       u"--collect: the temporary folder cannot be used safely (a link, another user's, or open to others); "
       u"converting these files alone"},
      {Error{ErrorKind::Lock}, u"--collect: the queue or its locks cannot be used; converting these files alone"},
      {Error{ErrorKind::Write}, u"--collect: the queue or its locks cannot be used; converting these files alone"},
  };
  for (const auto& c : cases) EXPECT_EQ(convertingAloneMessage(c.gathered), c.want);
  // The system's reason, where the system has a text for the code (Wine may have none), is told
  // in brackets.
  const std::u16string reason = platform::systemErrorText(platform::outOfMemoryCode());
  const std::u16string told = reason.empty() ? std::u16string() : u" (" + reason + u")";
  EXPECT_EQ(convertingAloneMessage(Error{ErrorKind::Lock, platform::outOfMemoryCode()}),
            u"--collect: the queue or its locks cannot be used" + told + u"; converting these files alone");
}

}  // namespace
}  // namespace tav
