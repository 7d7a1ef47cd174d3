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

TEST(CueLanguage, TooLittleTextIsUndetermined) {
  CueList cues = cuesWithTexts({u"¡Olé!", u"Sí."}, "?");
  resolveLanguages(cues);
  for (const auto& cue : cues) EXPECT_EQ(cue.language, "und");
}

// A Korean SubRip with two English song lines was once named English: raw letter counts let
// the long Latin lines outweigh the Korean ones. Each cue now votes once.
TEST(CueLanguage, KoreanFilmWithEnglishSongLinesStaysKorean) {
  CueList cues = cuesWithTexts({u"어디 가?", u"집에 가요.", u"♪ I will always love you, whatever happens tonight ♪",
                                u"♪ And I will always be there when the morning comes again ♪", u"잘 자."},
                               "?");
  resolveLanguages(cues);
  for (const auto& cue : cues) EXPECT_EQ(cue.language, "ko");
}

TEST(CueLanguage, LatinAndCyrillicGroupsAreIdentified) {
  CueList cues = cuesWithTexts({u"¿Dónde estabas anoche?", u"Te estuve buscando por todas partes.",
                                u"No me mientas, por favor.", u"Lo siento mucho, de verdad."},
                               "?");
  CueList russian = cuesWithTexts(
      {u"Где ты был вчера вечером?", u"Я тебя везде искал.", u"Не ври мне, пожалуйста.", u"Мне очень жаль, правда."},
      "?rucc");
  cues.insert(cues.end(), russian.begin(), russian.end());
  resolveLanguages(cues);
  EXPECT_EQ(cues.front().language, "es");
  EXPECT_EQ(cues.back().language, "ru");
}

TEST(CueLanguage, DeclaredLanguageNamesLatinAndLetterlessText) {
  CueList cues = cuesWithTexts({u"Hi.", u"OK."}, "?encc");
  CueList digits = cuesWithTexts({u"1, 2, 3"}, "?frcc");
  CueList korean = cuesWithTexts({u"안녕하세요, 여러분."}, "?krcc");  // a copied "en-US" sheet
  cues.insert(cues.end(), digits.begin(), digits.end());
  cues.insert(cues.end(), korean.begin(), korean.end());
  resolveLanguages(cues, {{"encc", "en"}, {"frcc", "fr"}, {"krcc", "en"}});
  EXPECT_EQ(cues[0].language, "en");
  EXPECT_EQ(cues[2].language, "fr");
  EXPECT_EQ(cues[3].language, "ko");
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
