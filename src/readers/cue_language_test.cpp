#include "readers/cue_language.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// `times` cues of each text, in turn: karaoke layers and effect events repeat one text.
std::vector<std::u16string> repeated(std::vector<std::u16string> texts, int times) {
  std::vector<std::u16string> out;
  for (int layer = 0; layer < times; ++layer) out.insert(out.end(), texts.begin(), texts.end());
  return out;
}

// `count` different lines: each phrase with each ending in turn.
std::vector<std::u16string> lines(std::initializer_list<std::u16string_view> phrases,
                                  std::initializer_list<std::u16string_view> endings, size_t count) {
  std::vector<std::u16string> out;
  for (std::u16string_view ending : endings)
    for (std::u16string_view phrase : phrases)
      if (out.size() < count) out.push_back(std::u16string(phrase) + std::u16string(ending));
  return out;
}

std::vector<std::u16string> chineseLines(size_t count) {
  return lines({u"你今天去哪里了", u"我们明天再见吧", u"这件事情很重要", u"他说他不会来了", u"快点走吧"},
               {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十", u"百", u"千"}, count);
}
std::vector<std::u16string> japaneseLines(size_t count) {
  return lines({u"どこに行くの", u"明日また会おうね", u"それは大事なことだよ", u"彼は来ないって言った"},
               {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十"}, count);
}
std::vector<std::u16string> koreanLines(size_t count) {
  return lines({u"어디 가는 거야", u"내일 다시 만나자", u"이건 정말 중요한 일이야"}, {u"?", u"!", u".", u"...", u"?!"},
               count);
}
std::vector<std::u16string> englishLines(size_t count) {
  return lines({u"Where are you going", u"See you again tomorrow", u"This really matters"}, {u"?", u"!", u".", u"..."},
               count);
}

std::vector<std::u16string> operator+(std::vector<std::u16string> a, const std::vector<std::u16string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Languages come from distinct texts, and two languages close to even name neither.
TEST(CueLanguage, LanguageDecisions) {
  // A Japanese song as karaoke: one event per syllable, each line on six layers.
  const std::vector<std::u16string> karaoke =
      repeated({u"か", u"ぜ", u"に", u"の", u"っ", u"て", u"と", u"お", u"く", u"へ", u"ゆ", u"め", u"を"}, 3) +
      repeated(japaneseLines(8), 6);
  const struct {
    const char* name;
    std::vector<std::u16string> texts;
    const char* code;
  } cases[] = {
      // A Chinese fansub film whose opening and ending are Japanese karaoke was named "ja".
      {"chinese film with japanese karaoke", chineseLines(60) + karaoke, "zh"},
      {"japanese film with its karaoke", japaneseLines(40) + karaoke, "ja"},
      {"japanese film with kanji-only lines", japaneseLines(16) + lines({u"先生"}, {u"一", u"二", u"三", u"四"}, 4),
       "ja"},
      // A file half Japanese, half Chinese was named "ja".
      {"half japanese half chinese", japaneseLines(20) + chineseLines(20), "und"},
      {"japanese a little ahead of chinese", japaneseLines(22) + chineseLines(20), "und"},
      {"half korean half english", koreanLines(10) + englishLines(10), "und"},
      {"korean film with a repeated english song line",
       koreanLines(6) + repeated({u"\u266a I will always love you \u266a"}, 20), "ko"},
      {"korean film with english songs", koreanLines(6) + englishLines(3), "ko"},
      {"english repeated many times stays one vote", repeated(englishLines(3), 50) + koreanLines(12), "ko"},
  };
  for (const auto& c : cases) {
    CueList cues;
    for (const std::u16string& text : c.texts) cues.push_back({0, 1, text, {}, {}, std::nullopt});
    resolveLanguages(cues);
    EXPECT_EQ(cues.front().language, code(c.code)) << c.name;
  }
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
