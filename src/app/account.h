// The account of one conversion: what it did not carry over from its input to its outputs.
// Nothing is lost in silence: a conversion either carries a line over or accounts for it here,
// and the run tells the user (standard error, the summary, the debug log).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "readers/read_notes.h"

namespace tav {

struct Account {
  std::vector<std::u16string> creditsCut;  // the text of each credit cue cut, in reading order
  ReadNotes read;                          // timing lines and cues the reader could not read
  size_t replacedCharacters = 0;           // characters that decoding had to replace with U+FFFD
  bool noSecondLanguage = false;           // two languages were asked for and there is one

  // True when something was lost that the user did not ask to lose: everything above but the
  // credits, whose cutting is the program's job (they are listed on request).
  bool warns() const;
  // Adds `other` (the second file of a pair) to this one.
  void add(const Account& other);
};

// The warnings as one line for people, without the file's name, e.g.
// `2 timing lines not understood (line 612: "00:10:17,192 - > 00:10:19,423"); 3 characters
// replaced in decoding`. Empty when the account does not warn.
std::u16string warningLine(const Account& account);

// The same warnings in the summary's words (Korean), shorter: `시간 줄 2개를 읽지 못함(612번째 줄)`.
std::u16string warningSummary(const Account& account);

// A file fails rather than converting a fragment when most of its timing lines cannot be read.
bool mostTimingsUnread(const ReadNotes& notes);

}  // namespace tav
