#include "writers/class_bold.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

// Asked cue after cue, with the class name changing and coming back, the cache answers as
// isBoldClass does every time.
TEST(ClassBold, AnswersAsIsBoldClassWhateverTheOrderOfNames) {
  SmiStyleSheet sheet;
  sheet.hasDefaultBold = true;
  sheet.defaultBold = true;
  sheet.classBold[u"encc"] = false;
  sheet.classBold[u"krcc"] = true;
  const std::u16string names[] = {u"ENCC", u"ENCC", u"KRCC", u"", u"", u"ENCC", u"other", u"krcc", u"ENCC"};
  ClassBold classBold(sheet);
  for (const std::u16string& name : names) EXPECT_EQ(classBold(name), isBoldClass(name, sheet)) << name.size();
  const SmiStyleSheet empty;
  ClassBold none(empty);
  EXPECT_FALSE(none(u""));
  EXPECT_FALSE(none(u"KRCC"));
}

}  // namespace
}  // namespace tav
