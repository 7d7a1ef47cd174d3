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

}  // namespace
}  // namespace tav
