#include "readers/cue_language.h"

#include <gtest/gtest.h>

#include "test_support/allocation_count.h"

namespace tav {
namespace {

// Pending cues of one class.
CueList cuesWithTexts(std::initializer_list<const char16_t*> texts, const char16_t* className) {
  CueList cues;
  for (const char16_t* t : texts) cues.push_back({0, 1, t, {}, className, std::nullopt});
  return cues;
}

Language code(const char* code) { return Language::fromCode(code); }

TEST(CueLanguage, SmallGroupFallsBackToAllTexts) {
  CueList cues = cuesWithTexts({u"a", u"b", u"c"}, u"");
  resolveLanguages(cues);
  for (const auto& cue : cues) EXPECT_EQ(cue.language, code("en"));
}

TEST(CueLanguage, TooLittleTextIsUndetermined) {
  CueList cues = cuesWithTexts({u"¡Olé!", u"Sí."}, u"");
  resolveLanguages(cues);
  for (const auto& cue : cues) EXPECT_EQ(cue.language, Language());
}

// A Korean SubRip with two English song lines was once named English: raw letter counts let
// the long Latin lines outweigh the Korean ones. Each cue now votes once.
TEST(CueLanguage, KoreanFilmWithEnglishSongLinesStaysKorean) {
  CueList cues = cuesWithTexts({u"어디 가?", u"집에 가요.", u"♪ I will always love you, whatever happens tonight ♪",
                                u"♪ And I will always be there when the morning comes again ♪", u"잘 자."},
                               u"");
  resolveLanguages(cues);
  for (const auto& cue : cues) EXPECT_EQ(cue.language, code("ko"));
}

TEST(CueLanguage, LatinAndCyrillicGroupsAreIdentified) {
  CueList cues = cuesWithTexts({u"¿Dónde estabas anoche?", u"Te estuve buscando por todas partes.",
                                u"No me mientas, por favor.", u"Lo siento mucho, de verdad."},
                               u"");
  CueList russian = cuesWithTexts(
      {u"Где ты был вчера вечером?", u"Я тебя везде искал.", u"Не ври мне, пожалуйста.", u"Мне очень жаль, правда."},
      u"rucc");
  cues.insert(cues.end(), russian.begin(), russian.end());
  resolveLanguages(cues);
  EXPECT_EQ(cues.front().language, code("es"));
  EXPECT_EQ(cues.back().language, code("ru"));
}

TEST(CueLanguage, DeclaredLanguageNamesLatinAndLetterlessText) {
  CueList cues = cuesWithTexts({u"Hi.", u"OK."}, u"encc");
  CueList digits = cuesWithTexts({u"1, 2, 3"}, u"frcc");
  CueList korean = cuesWithTexts({u"안녕하세요, 여러분."}, u"krcc");  // a copied "en-US" sheet
  cues.insert(cues.end(), digits.begin(), digits.end());
  cues.insert(cues.end(), korean.begin(), korean.end());
  resolveLanguages(cues, {{u"encc", code("en")}, {u"frcc", code("fr")}, {u"krcc", code("en")}});
  EXPECT_EQ(cues[0].language, code("en"));
  EXPECT_EQ(cues[2].language, code("fr"));
  EXPECT_EQ(cues[3].language, code("ko"));
}

TEST(CueLanguage, SampleStartsInTheMiddle) {
  // Korean first half, English second: the sample from the middle decides.
  CueList cues;
  for (int i = 0; i < 1001; ++i)
    cues.push_back({0, 1, i < 500 ? u"가나다라마바사아자차카타파하" : u"Hello there friend", {}, {}, std::nullopt});
  resolveLanguages(cues);
  EXPECT_EQ(cues.front().language, code("en"));
}

TEST(CueLanguage, GroupsResolveSeparatelyAndFixedValuesStay) {
  CueList cues = cuesWithTexts({u"안녕하세요 여러분 반갑습니다 오늘"}, u"krcc");
  CueList english = cuesWithTexts({u"Hello everyone nice to meet you"}, u"encc");
  cues.insert(cues.end(), english.begin(), english.end());
  cues.push_back({0, 1, u"x", {}, {}, Language::fromCode("jp")});
  resolveLanguages(cues);
  EXPECT_EQ(cues[0].language, code("ko"));
  EXPECT_EQ(cues[1].language, code("en"));
  EXPECT_EQ(cues[2].language, code("jp"));
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Class names were keys by their low bytes, so "\u0161x" (0x61 'a') and "ax" were one class
// and a Korean and an English class resolved to one language.
TEST(CueLanguage, ClassesWithTheSameLowBytesStayApart) {
  CueList cues = cuesWithTexts({u"안녕하세요 여러분 반갑습니다 오늘"}, u"ax");
  CueList english = cuesWithTexts({u"Hello everyone nice to meet you"}, u"\u0161x");
  cues.insert(cues.end(), english.begin(), english.end());
  resolveLanguages(cues);
  EXPECT_EQ(cues[0].language, code("ko"));
  EXPECT_EQ(cues[1].language, code("en"));
}

// A cue of one huge line (a whole file without line breaks) was copied whole into the
// language sample, which then grew by doubling: more memory than anything else the
// conversion held. The sample now takes a bounded part of it.
TEST(CueLanguage, HugeCueIsSampledNotCopiedWhole) {
  CueList cues = cuesWithTexts({}, u"");
  cues.push_back({0, 1, std::u16string(size_t(8) << 20, u'a'), {}, u"", std::nullopt});
  const test::AllocationCount count;
  resolveLanguages(cues);
  EXPECT_LE(count.bytes(), size_t(8) << 20);
  ASSERT_TRUE(cues[0].language.has_value());
}

}  // namespace
}  // namespace tav
