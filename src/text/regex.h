// A compiled regular expression over UTF-16 text with ECMAScript meaning, backed by
// PCRE2-16 with JIT: one code unit is one character, "$" is the end of the subject only,
// \d \w \b are ASCII, \s is the program's white-space set (strings.h), "." stops at line
// terminators, and case-insensitive folds ASCII letters only.
//
// A Regex is immutable once built and may be shared by any number of threads; keep
// patterns in function-local statics so that each is compiled once. A match error (for
// example an exhausted JIT stack) throws RegexError: it is never reported as "no match".
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The groups of one match; offsets are code-unit positions in the searched subject.
class RegexMatch {
 public:
  static constexpr size_t npos = std::u16string_view::npos;
  bool matched(size_t group) const { return group < count() && offsets_[2 * group] != npos; }
  size_t position(size_t group = 0) const { return matched(group) ? offsets_[2 * group] : npos; }
  size_t end(size_t group = 0) const { return matched(group) ? offsets_[2 * group + 1] : npos; }
  size_t length(size_t group = 0) const { return matched(group) ? end(group) - position(group) : 0; }
  // The group's text (empty when the group did not take part), a view into `subject`.
  std::u16string_view str(std::u16string_view subject, size_t group = 0) const {
    return matched(group) ? subject.substr(position(group), length(group)) : std::u16string_view();
  }
  size_t count() const { return offsets_.size() / 2; }

 private:
  friend class Regex;
  std::vector<size_t> offsets_;
};

class Regex {
 public:
  enum Flags { kNone = 0, kIgnoreCase = 1 };

  // Compiles `pattern`; an invalid pattern is a programming error and aborts.
  explicit Regex(std::u16string_view pattern, int flags = kNone);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Searches `subject` from `start` on; "^" still means the start of the whole subject.
  bool search(std::u16string_view subject, size_t start, RegexMatch& match) const;
  bool search(std::u16string_view subject, RegexMatch& match) const { return search(subject, 0, match); }
  bool contains(std::u16string_view subject) const;
  // True when the pattern matches the whole of `subject`.
  bool fullMatch(std::u16string_view subject, RegexMatch& match) const;
  bool fullMatch(std::u16string_view subject) const;

  // Replaces every match; the replacement may use $1..$99, $& and $$ as in ECMAScript
  // (a group that did not take part gives nothing). After an empty match the search
  // moves on by one code unit.
  std::u16string replaceAll(std::u16string_view subject, std::u16string_view replacement) const;

  // Calls fn(match) for each successive match from the start; after an empty match the
  // search moves on by one code unit.
  template <typename Fn>
  void forEach(std::u16string_view subject, Fn&& fn) const {
    RegexMatch m;
    size_t pos = 0;
    while (pos <= subject.size() && search(subject, pos, m)) {
      fn(m);
      pos = m.length() == 0 ? m.end() + 1 : m.end();
    }
  }

 private:
  bool run(std::u16string_view subject, size_t start, unsigned options, RegexMatch& match) const;
  void* code_;  // pcre2_code_16*
};

// Rewrites an ECMAScript pattern into PCRE2 syntax with the meanings above (exposed for tests).
std::u16string translateEcmaPattern(std::u16string_view pattern);

}  // namespace tav
