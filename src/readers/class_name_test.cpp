#include "readers/class_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tav {
namespace {

// Inline (up to 7 units) and heap names through every way a cue copies, moves and assigns
// them; each must stay the string it was made from and leave nothing behind (the sanitizer
// build checks the heap blocks).
TEST(ClassName, KeepsItsNameThroughCopiesMovesAndAssignments) {
  const std::u16string names[] = {u"", u"k", u"krcc", u"subttl", u"sevenxx", u"eightxxx", std::u16string(300, u'c')};
  for (const std::u16string& name : names) {
    SCOPED_TRACE(name.size());
    ClassName a(name);
    EXPECT_EQ(a.view(), name);
    EXPECT_EQ(a.empty(), name.empty());
    ClassName copy = a;
    EXPECT_EQ(copy.view(), name);
    ClassName moved = std::move(copy);
    EXPECT_EQ(moved.view(), name);
    EXPECT_TRUE(copy.empty());  // a moved-from name is empty
    for (const std::u16string& other : names) {
      ClassName b(other);
      b = a;
      EXPECT_EQ(b.view(), name);
      ClassName c(other);
      c = std::move(b);
      EXPECT_EQ(c.view(), name);
      EXPECT_EQ(c == ClassName(other), name == other);
    }
    ClassName& self = a;
    a = self;
    a = std::move(self);
    EXPECT_EQ(a.view(), name);
  }
  // A list of cues grows and moves its names.
  std::vector<ClassName> list;
  for (int i = 0; i < 100; ++i) list.emplace_back(i % 2 ? u"krcc" : u"a-class-name-longer-than-seven");
  EXPECT_EQ(list[99].view(), u"krcc");
  EXPECT_EQ(list[98].view(), u"a-class-name-longer-than-seven");
  EXPECT_EQ(sizeof(ClassName), 16u);
}

}  // namespace
}  // namespace tav
