/*
 * Turns an Account into words for the user. warningLine builds a line in English and
 * warningSummary a shorter one in Korean. Both join the same three parts in the same order: unread
 * timing lines, replaced characters, then a missing second language. A separator goes only between
 * parts. Cut credits never appear in either, which matches warns(). add folds in the second file
 * of a pair, and mostTimingsUnread sets when a file fails.
 */
#include "app/account.h"

#include "text/strings.h"

namespace tav {

namespace {

// A count and its noun, with an "s" for any count but one.
std::u16string counted(size_t count, std::u16string_view noun) {
  // For example, counted(1, u"cue") gives "1 cue" and counted(0, u"cue") gives "0 cues".
  std::u16string text = toDecimal(int64_t(count));
  text += u' ';
  text += noun;
  if (count != 1) text += u's';
  return text;
}

// The longest a quoted line is shown: a warning stays one line of a terminal or a box.
constexpr size_t kQuotedLineUnits = 60;

}  // namespace

// creditsCut is left out on purpose, so an account that only cut credits gives no warning and both
// warning texts come out empty.
bool Account::warns() const { return !read.unreadTimings.empty() || replacedCharacters > 0 || noSecondLanguage; }

void Account::add(const Account& other) {
  creditsCut.insert(creditsCut.end(), other.creditsCut.begin(), other.creditsCut.end());
  // The other file's unread lines are appended after this one's, so front() still names this
  // file's first unread line when it has one.
  read.unreadTimings.insert(read.unreadTimings.end(), other.read.unreadTimings.begin(), other.read.unreadTimings.end());
  read.timingLines += other.read.timingLines;
  read.unreadCues += other.read.unreadCues;
  replacedCharacters += other.replacedCharacters;
  noSecondLanguage = noSecondLanguage || other.noSecondLanguage;
}

std::u16string warningLine(const Account& account) {
  std::u16string line;
  const auto part = [&line](const std::u16string& text) {
    if (!line.empty()) line += u"; ";
    line += text;
  };
  if (!account.read.unreadTimings.empty()) {
    const UnreadLine& first = account.read.unreadTimings.front();
    std::u16string text = counted(account.read.unreadTimings.size(), u"timing line") + u" not understood";
    if (account.read.unreadCues > 0) text += u", " + counted(account.read.unreadCues, u"cue") + u" dropped";
    text += u" (line " + toDecimal(int64_t(first.line)) + u": \"";
    // The cut is made in UTF-16 code units, and an ellipsis marks a line that went past the limit.
    text += first.text.substr(0, kQuotedLineUnits);
    if (first.text.size() > kQuotedLineUnits) text += u"…";
    text += u"\")";
    part(text);
  }
  if (account.replacedCharacters > 0)
    part(counted(account.replacedCharacters, u"character") + u" replaced in decoding (shown as \uFFFD)");
  if (account.noSecondLanguage) part(u"no second language for the two-language file");
  return line;
}

std::u16string warningSummary(const Account& account) {
  std::u16string line;
  const auto part = [&line](const std::u16string& text) {
    if (!line.empty()) line += u", ";
    line += text;
  };
  if (!account.read.unreadTimings.empty())
    part(u"시간 줄 " + toDecimal(int64_t(account.read.unreadTimings.size())) + u"개를 읽지 못함(" +
         toDecimal(int64_t(account.read.unreadTimings.front().line)) + u"번째 줄)");
  if (account.replacedCharacters > 0)
    part(u"글자 " + toDecimal(int64_t(account.replacedCharacters)) + u"개를 해석하지 못함");
  if (account.noSecondLanguage) part(u"두 번째 언어가 없음");
  return line;
}

bool mostTimingsUnread(const ReadNotes& notes) {
  // Needs strictly more than half, compared as unread*2 > total to avoid integer division. For
  // example, 2 of 3 gives 4 > 3, so the file fails; 1 of 2 gives 2 > 2, so it passes. No timing
  // lines never fails.
  return notes.timingLines > 0 && notes.unreadTimings.size() * 2 > notes.timingLines;
}

}  // namespace tav
