/*
 * Tests Result by building it from plain values and Errors through its implicit constructors, then
 * reading it back through has_value, bool, value, error, dereference, arrow and comparison with a
 * value. A failed result's value and a successful result's error are both expected to throw
 * std::bad_variant_access.
 */
#include "platform/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tav {
namespace {

// Any character outside '0' to '9' gives the Error; a digit converts to its int, e.g. '7' gives 7.
Result<int> parseDigit(char c) {
  if (c < '0' || c > '9') return Error{ErrorKind::Encoding, 0};
  return c - '0';
}

TEST(Result, ValueOrErrorAsReturned) {
  struct Case {
    char input;
    bool ok;
    int value;
  };
  // '0' and '9' are the edges of the accepted range, and '/' is the character just below '0'.
  const std::vector<Case> cases = {{'0', true, 0}, {'7', true, 7}, {'9', true, 9}, {'x', false, 0}, {'/', false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.input));
    const Result<int> got = parseDigit(c.input);
    EXPECT_EQ(got.has_value(), c.ok);
    EXPECT_EQ(bool(got), c.ok);
    if (c.ok) {
      EXPECT_EQ(got.value(), c.value);
      EXPECT_EQ(*got, c.value);
      EXPECT_THROW(got.error(), std::bad_variant_access);
    } else {
      EXPECT_EQ(got.error(), (Error{ErrorKind::Encoding, 0}));
      EXPECT_THROW(got.value(), std::bad_variant_access);
    }
  }
}

TEST(Result, ErrorKeepsKindAndSystemCode) {
  // The code comes back exactly as given, 0 included for a limit where no system call failed.
  const std::vector<Error> errors = {{ErrorKind::Open, 2}, {ErrorKind::Write, 28}, {ErrorKind::TooLarge, 0}};
  for (const Error& error : errors) {
    const Result<std::string> got = error;
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().kind, error.kind);
    EXPECT_EQ(got.error().code, error.code);
  }
}

TEST(Result, MovesItsValueOut) {
  Result<std::unique_ptr<int>> held = std::make_unique<int>(5);
  ASSERT_TRUE(held);
  EXPECT_EQ(**held, 5);
  // The rvalue value() moves the unique_ptr out of the result rather than copying it.
  std::unique_ptr<int> taken = std::move(held).value();
  EXPECT_EQ(*taken, 5);

  Result<std::string> text = std::string("abc");
  EXPECT_EQ(text->size(), 3u);
  text->push_back('d');
  EXPECT_EQ(*text, "abcd");
}

TEST(Result, VoidHoldsOnlySuccessOrError) {
  const Result<void> fine;
  EXPECT_TRUE(fine.has_value());
  EXPECT_NO_THROW(fine.value());
  EXPECT_THROW(fine.error(), std::bad_variant_access);

  const Result<void> failed = Error{ErrorKind::Move, 18};
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), (Error{ErrorKind::Move, 18}));
  EXPECT_THROW(failed.value(), std::bad_variant_access);
}

TEST(Result, EqualsAValueOnlyWhenHoldingIt) {
  enum class Claim { Owned, HeldElsewhere };
  const struct {
    Result<Claim> result;
    bool owned;
  } cases[] = {{Claim::Owned, true}, {Claim::HeldElsewhere, false}, {Error{ErrorKind::Lock, 13}, false}};
  for (const auto& c : cases) EXPECT_EQ(c.result == Claim::Owned, c.owned);
}

}  // namespace
}  // namespace tav
