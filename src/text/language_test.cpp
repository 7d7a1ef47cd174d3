#include "text/language.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

// Scripts that name their language decide it; Latin and Cyrillic text is identified; what
// is not sure is "und". Japanese is "ja" (once "jp", which no player reads).
TEST(Language, DetectByScriptAndIdentifier) {
  const struct {
    const char16_t* sample;
    const char* code;
  } cases[] = {
      {u"가나다라마abcde", "ko"},
      {u"가나abcde", "ko"},  // a syllable weighs as much as a few letters
      {u"あいうab", "ja"},
      {u"今日は市場に行きました", "ja"},
      {u"你好，我今天去市场买了面包。", "zh"},
      {u"123 !? 漢字", "zh"},
      {u"Καλημέρα, τι κάνεις; Σήμερα πήγα στην αγορά.", "el"},
      {u"שלום, מה שלומך? היום הלכתי לשוק.", "he"},
      {u"สวัสดีครับ คุณสบายดีไหม", "th"},
      {u"مرحبا، كيف حالك؟ ذهبت اليوم إلى السوق واشتريت الخبز.", "ar"},
      {u"Привет, как дела? Я сегодня ходил в магазин и купил хлеба. Он сказал, что придёт завтра вечером.", "ru"},
      {u"I went to the market today and bought some bread. He said he would come tomorrow evening.", "en"},
      {u"Hoy fui al mercado y compré pan. Dijo que vendría mañana por la noche con su hermana.", "es"},
      {u"Heute bin ich auf den Markt gegangen und habe Brot gekauft. Er sagte, er komme morgen Abend.", "de"},
      {u"ㄱㄴㄷ", "und"},
      {u"", "und"},
      {u"123 456 !?", "und"},
      {u"ｱｲｳ", "und"},
      {u"abc", "en"},  // plain ASCII the identifier leans to English for
      {u"Episode 1 line", "en"},
      {u"¡Olé! Sí.", "und"},  // too little to be sure
  };
  for (const auto& c : cases) EXPECT_EQ(detectLanguage(c.sample), c.code) << c.code;
}

TEST(Language, DominantScriptWeighsWideCharacters) {
  EXPECT_EQ(dominantScript(u"가 abc"), Script::Hangul);
  EXPECT_EQ(dominantScript(u"가 abcd"), Script::Latin);
  EXPECT_EQ(dominantScript(u"漢字かな"), Script::Kana);
  EXPECT_EQ(dominantScript(u"漢字"), Script::Han);
  EXPECT_EQ(dominantScript(u"12:30 - ♪"), Script::None);
}

TEST(Language, CodesTheProgramWrites) {
  for (const char* code : {"ko", "en", "ja", "zh", "ru", "el", "he", "ar", "th", "es", "fr", "de"})
    EXPECT_TRUE(isLanguageCode(code)) << code;
  for (const char* code : {"jp", "und", "", "kr", "EN", "english"}) EXPECT_FALSE(isLanguageCode(code)) << code;
}

}  // namespace
}  // namespace tav
