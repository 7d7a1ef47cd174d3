#include "readers/cue_language.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

CueList cuesWithTexts(std::initializer_list<const char16_t*> texts, const char* language) {
  CueList cues;
  for (const char16_t* t : texts) cues.push_back({0, 1, t, {}, language, {}});
  return cues;
}

TEST(CueLanguage, SmallGroupFallsBackToAllTexts) {
  CueList cues = cuesWithTexts({u"a", u"b", u"c"}, "?");
  resolveLanguages(cues);
  for (const auto& cue : cues) EXPECT_EQ(cue.language, "en");
}

TEST(CueLanguage, SampleStartsInTheMiddle) {
  // Korean first half, English second: the sample from the middle decides.
  CueList cues;
  for (int i = 0; i < 1001; ++i)
    cues.push_back({0, 1, i < 500 ? u"가나다라마바사아자차카타파하" : u"Hello there friend", {}, "?", {}});
  resolveLanguages(cues);
  EXPECT_EQ(cues.front().language, "en");
}

TEST(CueLanguage, GroupsResolveSeparatelyAndFixedValuesStay) {
  CueList cues = cuesWithTexts({u"안녕하세요 여러분 반갑습니다 오늘"}, "?krcc");
  CueList english = cuesWithTexts({u"Hello everyone nice to meet you"}, "?encc");
  cues.insert(cues.end(), english.begin(), english.end());
  cues.push_back({0, 1, u"x", {}, "jp", {}});
  resolveLanguages(cues);
  EXPECT_EQ(cues[0].language, "ko");
  EXPECT_EQ(cues[1].language, "en");
  EXPECT_EQ(cues[2].language, "jp");
}

}  // namespace
}  // namespace tav
