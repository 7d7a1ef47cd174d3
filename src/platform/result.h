// The program's one way to report a failure: a Result holds either a value or an Error, the
// kind of step that failed and the system's code captured right at the failing call. It has
// the shape of the part of std::expected every toolchain of ours has (no monadic functions;
// the fuzz build's compiler has no <expected> at all). `std::optional` stays for "absent",
// an enum for several outcomes that are all normal.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

namespace tav {

// What failed, named by the step; the user's message is chosen from it in one place (app/).
enum class ErrorKind : uint8_t {
  Open,           // an input could not be opened
  Size,           // its size could not be told
  Read,           // reading or seeking in it failed
  TooLarge,       // it holds more than the program reads
  Encoding,       // its bytes are not text
  NoCues,         // the reader found nothing to convert
  OnlyCredits,    // nothing is left once the credits are cut
  Unexpected,     // an exception inside a conversion: out of memory (its code says so) or a fault
  Create,         // a new file could not be created
  Write,          // writing to a file failed (a delayed error at the close too)
  Move,           // a finished file could not be given its name
  NoFreeName,     // every numbered name is taken, or none fits
  Lock,           // a lock could not be created or taken
  Truncate,       // a file could not be cut back
  TempFolder,     // the per-user temporary folder cannot be used safely
  UnreadTimings,  // most of its timing lines cannot be read
  EmptyFile,      // an input holds no text at all
};

// `code` is errno on Linux and GetLastError on Windows (platform::systemErrorText words it);
// 0 when no system call failed (a limit, an unreadable text, ...).
struct Error {
  ErrorKind kind;
  int code = 0;
  friend bool operator==(const Error&, const Error&) = default;
};

// A value, or the Error that kept it from being made; a result left unlooked-at is a warning.
// Reading the value of a failed result (or the error of a successful one) is a programming
// error and throws std::bad_variant_access.
template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::decay_t<T>, Error>, "a Result of an Error says nothing");

 public:
  Result(const T& value) : state_(std::in_place_index<0>, value) {}
  Result(T&& value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, error) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const Error& error() const { return std::get<1>(state_); }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The value, or `fallback` when there is none.
  template <class U>
  T value_or(U&& fallback) const& {
    return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

  // Equal to a value when it holds an equal one, as std::expected compares.
  template <class U>
  friend bool operator==(const Result& result, const U& value) {
    return result.has_value() && *result == value;
  }

 private:
  std::variant<T, Error> state_;
};

// Success without a value, or the Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : failed_(true), error_(error) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  void value() const {
    if (failed_) throw std::bad_variant_access();
  }
  const Error& error() const {
    if (!failed_) throw std::bad_variant_access();
    return error_;
  }

 private:
  bool failed_ = false;
  Error error_{ErrorKind::Open, 0};
};

}  // namespace tav
