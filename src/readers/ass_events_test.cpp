/*
 * Tests the [Events] helpers that the reader and the cleaner share. One test checks which Text
 * column each walk takes from a Format line that names "text" twice. The others pin how
 * splitFields cuts at commas, which time strings parseAssTime turns into milliseconds, and how
 * classifyAssLine sorts lines and cuts off their keyword.
 */
#include "readers/ass_events.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;

// The walks differ in the Text column they take when a Format line names two: the reader the
// last, the cleaner the first. Both stop or go on at a second [Events] header as pinned above.
TEST(AssEvents, WalksDifferInTheTextColumnTheyTake) {
  // The Format line names "text" as its third and fourth column, so the Dialogue fields "a" and
  // "b" are both Text candidates.
  const std::u16string doc = u"[Events]\nFormat: Start, End, Text, Text\nDialogue: 0:00:01.00,0:00:02.00,a,b\n";
  // The texts are copied out as strings, so the list holds no views into the document.
  auto texts = [&](AssEventsWalk walk) {
    std::vector<std::u16string> list;
    forEachAssEvent(doc, walk, [&](const AssEvent& event) {
      list.emplace_back(event.text);
      return true;
    });
    return list;
  };
  // A default AssEventsWalk has both flags false, so the last "text" column, the field "b", is
  // taken.
  EXPECT_EQ(texts({}), std::vector<std::u16string>{u"b"});
  // With one [Events] header, reopenEvents changes nothing here; only firstTextColumn picks "a".
  EXPECT_EQ(texts({.reopenEvents = true, .firstTextColumn = true}), std::vector<std::u16string>{u"a"});
}

TEST(AssEvents, SplitFields) {
  using V = std::vector<std::u16string_view>;
  // With a limit of 3, the cutting stops after two commas, so the third field keeps "c,d" whole.
  EXPECT_EQ(splitFields(u"a,b,c,d", 3), (V{u"a", u"b", u"c,d"}));
  // A limit above the comma count gives only as many fields as the text has.
  EXPECT_EQ(splitFields(u"a,b", 5), (V{u"a", u"b"}));
  EXPECT_EQ(splitFields(u"abc", 4), (V{u"abc"}));
  // An empty text gives one empty field, not an empty vector.
  EXPECT_EQ(splitFields(u"", 4), (V{u""}));
  EXPECT_EQ(splitFields(u" a , b ", 2), (V{u" a ", u" b "}));
  EXPECT_EQ(splitFields(u"a,b,c", 1), (V{u"a,b,c"}));
  // Each comma ends a field even when nothing precedes it: two commas give three empty fields.
  EXPECT_EQ(splitFields(u",,", 10), (V{u"", u"", u""}));
}

TEST(AssEvents, ParseAssTime) {
  // For example, "1:02:03.45" is (1*60+2)*60+3 = 3723 s, plus 45 centiseconds, giving 3723450.
  // Minutes past 59 are taken as they stand. Results above 2^31-1 are still returned, and hours
  // stop at a million. Each -1 case breaks the form: the digit counts, a separator, a blank or a
  // letter.
  const std::pair<std::u16string_view, int64_t> cases[] = {{u"0:00:01.00", 1000},
                                                           {u"1:02:03.45", 3723450},
                                                           {u"0:75:00.00", 4500000},
                                                           {u"596:31:23.64", 2147483640},
                                                           {u"596:31:23.65", 2147483650},
                                                           {u"999:00:00.00", 3596400000},
                                                           {u"1000000:00:00.00", 3600000000000},
                                                           {u"1000001:00:00.00", -1},
                                                           {u"0:00:01.000", -1},
                                                           {u"00:01.00", -1},
                                                           {u":00:01.00", -1},
                                                           {u"0:0:01.00", -1},
                                                           {u"0:00:01,00", -1},
                                                           {u" 0:00:01.00", -1},
                                                           {u"a:00:01.00", -1},
                                                           {u"99999999999999999999999999999:00:00.00", -1},
                                                           {u"", -1},
                                                           {u"0:00:0a.00", -1},
                                                           {u"0:00:01.0x", -1}};
  // narrow puts the failing text in the message.
  for (const auto& [text, want] : cases) EXPECT_EQ(parseAssTime(text), want) << narrow(text);
}

TEST(AssEvents, ClassifyLine) {
  // The header is trimmed and its letter case ignored.
  EXPECT_EQ(classifyAssLine(u" [events] ").kind, AssLineKind::EventsHeader);
  EXPECT_EQ(classifyAssLine(u"[Fonts]").kind, AssLineKind::OtherHeader);
  EXPECT_EQ(classifyAssLine(u"; comment").kind, AssLineKind::Other);
  const AssLine format = classifyAssLine(u"Format: a, b");
  EXPECT_EQ(format.kind, AssLineKind::Format);
  // The field text starts right after the colon and keeps its leading space.
  EXPECT_EQ(format.fields, u" a, b");
  const AssLine dialogue = classifyAssLine(u"  dialogue:0,x");
  EXPECT_EQ(dialogue.kind, AssLineKind::Dialogue);
  // Leading blanks go with the keyword, and "dialogue" matches whatever its case.
  EXPECT_EQ(dialogue.fields, u"0,x");
}

}  // namespace
}  // namespace tav
