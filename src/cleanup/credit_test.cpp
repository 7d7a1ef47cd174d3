#include "cleanup/credit.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_support/allocation_count.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;

TEST(Credit, NormalizeCreditText) {
  EXPECT_EQ(normalizeCreditText(u"[Sync] by: Kim!"), u"sync by kim");
  EXPECT_EQ(normalizeCreditText(u"♪♪ é ..."), u"");
  EXPECT_EQ(normalizeCreditText(u"  자막 제작\n— 홍길동 "), u"자막 제작 홍길동");
}

TEST(Credit, CreditTexts) {
  const char16_t* credits[] = {
      u"Sync by Kim", u"Downloaded from example site", u"cosmi by x", u"Timing by Kim", u"Edit by Kim",
      u"Subtitle", u"SMI 변환", u"자막: 홍길동", u"Sub：Kim", u"  sub : kim", u"Mail ME@Example.COM now",
      u"번역 by 홍길동", u"한글자막 홍길동", u"translated: x", u"ripped from dvd",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << std::u16string(t).size();
  const char16_t* ordinary[] = {
      u"♪♪", u"SMI", u"Corrected by Kim", u"Hello\nsub: x", u"", u"   ",
      u"I want to subtitle this film and many other things today",  // keywords in a long text
      u"안녕하세요", u"The ass kicked the door",
  };
  for (const char16_t* t : ordinary) EXPECT_FALSE(isCreditText(t)) << std::u16string(t).size();
}

// An address, an e-mail or a "by" in a sentence of dialogue once made the cue a credit, and
// the first or last lines of a film were cut without a word.
TEST(Credit, RegressionDialogueWithAnAddressOrByWasCutAsCredit) {
  const char16_t* dialogue[] = {
      u"Email me at john@example.com tonight.",
      u"I downloaded it from www.example.com",
      u"Translated by the book, she said.",
      u"He said the whole thing was edited by the studio, not by him.",
      u"You can find me at kim.example.org after the show, okay?",
  };
  for (const char16_t* t : dialogue) EXPECT_FALSE(isCreditText(t)) << narrow(t);
  const char16_t* credits[] = {
      u"www.example.com",
      u"Visit us at www.example.com",
      u"Contact: kim@example.com",
      u"Download subtitles for free at www.example.com",
      u"Sync by Kim\nwww.example.com",
      u"Translated by Kim Min-su",
      u"Sync and corrections by n17t01",
      u"Subtitles downloaded from www.example.net",
      u"Resync by honeybunny",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << narrow(t);
}

// The keyword count once took keywords inside any word: 'Pass me the script.' counted "ass"
// and "rip", and a real first or last line was cut.
TEST(Credit, KeywordsInsideLatinWordsDoNotCount) {
  const char16_t* credits[] = {
      u"Subtitle", u"Subtitles", u"SMI 변환", u"SMI/SRT", u"Subs ripped", u"Synced subs", u"sub sync",
      u"Encoded", u"Converting SMI", u"Translated subtitles", u"자막 싱크", u"SRT자막",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << std::u16string(t).size();
  const char16_t* ordinary[] = {
      u"Pass me the script.", u"See you on the class trip!", u"Take the subway and smile.",
      u"Submit the assignment.", u"The classic tripod.", u"Grab the subsidy, Sir!", u"Smile, it's a trip.",
      u"SMI", u"Assassins in the subway",
  };
  for (const char16_t* t : ordinary) EXPECT_FALSE(isCreditText(t)) << std::u16string(t).size();
}

TEST(Credit, AdvertisementsAddressesAndReleaseLines) {
  const char16_t* credits[] = {
      u"www.opensubtitles.org", u"Visit WWW.Example.com", u"https://example.net/x",
      u"http://addic7ed", u"opensubtitles.org", u"Get more at example.co.kr",
      u"Advertise your product or brand here\ncontact www.OpenSubtitles.org today",
      u"Support us and become VIP member\nto remove all ads from OpenSubtitles",
      u"Please rate this subtitle at osdb.link/abc\nHelp other users to choose the best subtitles",
      u"Title.2013.720p.BluRay.x264-GROUP", u"Show.S01E02.1080p.WEB-DL.x265-GRP",
      u"Movie.2019.HDR", u"Sync by Kim\nMovie.2019.1080p.BluRay",
      u"Fixes by Kim", u"Subtitles by explosiveskull", u"Resync by Lee", u"Transcript by Park",
      u"Translated by Choi", u"Synced by Han", u"Checks by Yoon",
      u"자막: 홍길동", u"번역 by 박", u"싱크 : x",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << std::u16string(t).size();
  const char16_t* ordinary[] = {
      u"Wait...to be continued", u"Yes.No.Maybe", u"No.Me neither", u"It costs 3.50 dollars",
      u"Look at the web!", u"Spider-Web", u"1080p", u"Call me in 2019.", u"The fixes are done",
      u"It was translated in 1999, by the way, from the diary.",
      u"오늘 자막을 보면서 영화를 봤는데 정말 재미있었어요 그리고 번역도 좋았어요 정말로요",
      u"이건 번역이 아니라 내 말이야. 자막처럼 읽지 말고 그냥 들어, 알았지? 제발 좀.",
  };
  for (const char16_t* t : ordinary) EXPECT_FALSE(isCreditText(t)) << std::u16string(t).size();
}

// "Test subtitle." and "Testing our subtitle converter." were cut from the ends of files as
// credits: the word "subtitle" is a credit only in an attribution or beside a staff role.
TEST(Credit, SubtitleInASentenceIsDialogue) {
  const char16_t* credits[] = {
      u"Subtitles by Kim",
      u"Subtitle: Nekomoe",
      u"Subtitles: Nekomoe",
      u"subtitled by the team",
      u"English subtitles: Kim",
      u"English Subtitles：Kim",
      u"Subtitle Timing: Lee",
      u"Subtitles - Translation & Editing",
      u"Subtitles QC",
      u"Encoded subtitles",
      u"Subtitle",
      u"Subtitles",
      u"Translated subtitles",
      u"Subtitles www.example.com",
      u"Subtitles by Kim, with many thanks to everyone who helped us this year",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << narrow(t);
  const char16_t* ordinary[] = {
      u"Test subtitle.",
      u"This is a test subtitle.",
      u"Testing our subtitle converter.",
      u"Subtitles are hard to read.",
      u"English subtitles",
      u"Where are the subtitles?",
  };
  for (const char16_t* t : ordinary) EXPECT_FALSE(isCreditText(t)) << narrow(t);
}

TEST(Credit, AddressesWithAnyDomainAndChineseCredits) {
  const char16_t* credits[] = {
      u"Downloaded at MovieZone.cz",
      u"titulky.sk",
      u"www. Qsubs. net",
      u"WWW . Example . COM",
      u"podnapisi.si - free subtitles",
      u"Visit subs.club",
      u"本字幕由某某字幕组制作",
      u"翻译：小明 校对：小红",
      u"時間軸: 阿明",
      u"翻譯 校對 壓制 某某",
      u"字幕組 出品",
      u"特效：小王",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << narrow(t);
  const char16_t* ordinary[] = {
      u"Yes.No.Maybe",   u"No.Me neither",        u"Mr.Big is here", u"See you at 10.am",
      u"Wait.That's it", u"你帮我翻译一下这句话", u"这个特效真不错", u"www is not an address",
  };
  for (const char16_t* t : ordinary) EXPECT_FALSE(isCreditText(t)) << narrow(t);
}

// Staff lines in other languages were kept at the ends of films ("Tradução: …", "Перевод: …",
// ":תרגום", IRC channels). Per language: credits that go, and dialogue with the same words that
// stays.
TEST(Credit, StaffCreditsInEveryLanguage) {
  const struct {
    const char* language;
    std::vector<const char16_t*> credits;
    std::vector<const char16_t*> dialogue;
  } cases[] = {
      {"pt",
       {u"Tradução: João Silva", u"Legendas: Equipe X", u"Tradução e Legendas", u"Legendado por InSUBs",
        u"Revisão: Maria"},
       {u"Preciso de uma tradução desta carta.", u"A legenda da foto diz tudo.", u"Você leu as legendas?"}},
      {"es",
       {u"Subtítulos por aRGENTeaM", u"Traducción: Juan", u"Traducido por Pedro Gómez", u"Sincronización y corrección",
        u"Subtítulos realizados por Los Amigos"},
       {u"Necesito una traducción por favor", u"No leo los subtítulos cuando veo una película.",
        u"¿Quién hizo la traducción?"}},
      {"fr",
       {u"Traduction : Pierre", u"Sous-titres par la Team Y", u"Traduit par Jean Dupont", u"Relecture et synchro"},
       {u"J'ai besoin d'une traduction de cette lettre.", u"Les sous-titres sont trop petits !"}},
      {"de",
       {u"Übersetzung: Hans", u"Untertitel von SubCentral", u"Korrektur: Anna"},
       {u"Die Übersetzung von Goethe ist gut und alt", u"Ich brauche eine Übersetzung dieses Briefes."}},
      {"it",
       {u"Traduzione: Marco", u"Sottotitoli a cura di ItaSA", u"Tradotto da Luca", u"Revisione: Giulia"},
       {u"Mi serve una traduzione di questa lettera.", u"Non leggo mai i sottotitoli."}},
      {"ru",
       {u"Переводчики: Иван, Пётр", u"Перевод: Иван", u"Перевод и редактура: Notabenoid", u"Перевод Иван Петров",
        u"Субтитры: Alliance"},
       {u"Мне нужен перевод этого письма.", u"Перевод денег займёт два дня, понимаешь?"}},
      {"pl",
       {u"Tłumaczenie: Kasia", u"Napisy: Grupa Hatak", u"Korekta: Tomek"},
       {u"Potrzebuję tłumaczenia tego listu."}},
      {"tr", {u"Çeviri: Ahmet", u"Altyazı: Mehmet Yılmaz", u"Çeviri ve düzenleme"}, {u"Bu mektubun çevirisi lazım."}},
      {"ar", {u"ترجمة", u"ترجمة: أحمد", u"ترجمة وتعديل", u"تدقيق: محمد"}, {u"أحتاج إلى ترجمة هذه الرسالة من فضلك."}},
      {"he", {u":תרגום", u"תרגום: דני", u"תרגום וסנכרון", u"תזמון: יוסי"}, {u"אני צריך תרגום של המכתב הזה."}},
      {"zh", {u"翻译：小明", u"字幕翻译：小红"}, {u"你帮我翻译一下这句话"}},
      {"ja", {u"翻訳：山田太郎", u"字幕：鈴木", u"タイミング：佐藤"}, {u"この手紙を翻訳してください。"}},
      {"vi", {u"Dịch: Nguyễn Văn A", u"Phụ đề: Nhóm B", u"Dịch bởi Nhóm C"}, {u"Dịch bệnh đang lan rộng khắp nơi."}},
      {"th", {u"แปลโดย สมชาย", u"แปล: สมหญิง", u"ตรวจทาน: สมศักดิ์"}, {u"ช่วยแปลจดหมายนี้ให้หน่อย"}},
      {"id",
       {u"Terjemahan: Budi", u"Diterjemahkan oleh Tim X", u"Alih bahasa: Sari"},
       {u"Aku butuh terjemahan surat ini."}},
      {"en",
       {u"Raw provider: Foo", u"Proofreading by Kim", u"Typesetting: Lee", u"#Okaeri@irc.rizon.net",
        u"Join us at #Okaeri on irc.rizon.net", u"IRC: #okaeri @ Rizon", u"Okaeri Fansubs", u"Fansub: Okaeri",
        u"HorribleSubs", u"Commie-Subs presents"},
       {u"I need a translation of this letter.", u"We watched the whole series with fansubs last year.",
        u"#1 on the list, the raws are in the fridge.", u"My timer went off an hour ago.", u"Two subs, please."}},
  };
  for (const auto& c : cases) {
    for (const char16_t* t : c.credits) EXPECT_TRUE(isCreditText(t)) << c.language << ": " << narrow(t);
    for (const char16_t* t : c.dialogue) EXPECT_FALSE(isCreditText(t)) << c.language << ": " << narrow(t);
  }
}

CueList cues(std::initializer_list<const char16_t*> texts) {
  CueList list;
  int32_t t = 0;
  for (const char16_t* text : texts) list.push_back({t, t + 500, text, u"<m>", u"x", std::nullopt}), t += 1000;
  return list;
}

// Filler whose normalised text is exactly `units` long: one run of letters, or words written
// with capitals and punctuation that the normalisation turns into single spaces.
std::u16string filler(bool words, size_t units) {
  if (!words) return std::u16string(units, u'q');
  static constexpr std::u16string_view kWords = u"lorem ipsum dolor sit amet ";
  std::u16string text;
  for (size_t i = 0; i < units; ++i) {
    char16_t c = kWords[i % kWords.size()];
    if (c == u' ' && i + 1 == units) c = u'q';  // the normalised text ends with a word
    if (c == u' ') {
      text += i % 2 ? u", " : u" - ";
    } else {
      text += i % kWords.size() == 0 ? char16_t(c - 32) : c;  // "Lorem"
    }
  }
  return text;
}

// isCreditText tests the normalised text in overlapping windows: a credit is found, and a
// near miss stays one, wherever it falls against the windows' edges.
TEST(Credit, CreditTextAcrossWindowEdges) {
  struct Row {
    const char16_t* piece;  // its first unit goes to a chosen unit of the normalised text
    const char16_t* after;  // then more filler, unless the text ends here
    bool ends;
    bool credit;
  };
  const Row rows[] = {
      {u"downloaded from", u" here", false, true},
      {u"help other users to choose the best subtitles", u" now", false, true},  // the longest phrase
      // A "by" with a long text after it is dialogue, not a credit.
      {u"timing by", u" lee and his team", false, false},
      {u"timing by", u"", true, true},
      {u"timing by", u" lee", true, true},
      {u"xtiming by", u" lee", false, false},
      {u"timing byx", u" lee", false, false},
      {u"a제작by", u" 홍", false, true},
      {u"a제작by", u"", true, true},
      {u"a제작byx", u" 홍", false, false},
      {u"fixes by k", u" and more words", false, false},
      {u"fixes by k", u" and more", true, true},
      {u"xfixes by k", u" and more", false, false},
      {u"fixes by", u"", true, false},  // no name after "by"
  };
  const auto check = [&](size_t window, size_t edge, int offset, bool words, const Row& row) {
    const size_t at = edge + offset;
    std::u16string text = filler(words, at - 1) + u" " + row.piece + row.after;
    if (!row.ends) text += u" " + filler(words, 2 * kCreditTextOverlap);
    const std::u16string piece = normalizeCreditText(row.piece);
    ASSERT_EQ(normalizeCreditText(text).compare(at, piece.size(), piece), 0);
    const bool credit = window == kCreditTextWindow ? isCreditText(text) : isCreditTextInWindows(text, window);
    EXPECT_EQ(credit, row.credit) << narrow(row.piece) << " at " << at << " in windows of " << window
                                  << (words ? " among words" : " after letters");
  };
  // Every offset around the first three edges of small windows...
  const size_t small = 4 * kCreditTextOverlap;
  for (size_t edge : {small, 2 * small - kCreditTextOverlap, 3 * small - 2 * kCreditTextOverlap})
    for (bool words : {false, true})
      for (const Row& row : rows)
        for (int offset = -70; offset <= 70; ++offset) check(small, edge, offset, words, row);
  // ...and the telling ones around the first two of isCreditText's own.
  const int overlap = int(kCreditTextOverlap);
  for (size_t edge : {kCreditTextWindow, 2 * kCreditTextWindow - kCreditTextOverlap})
    for (const Row& row : rows)
      for (int offset : {-overlap - 1, -overlap, -overlap + 1, -overlap + 2, -20, -2, -1, 0, 1})
        check(kCreditTextWindow, edge, offset, false, row);
}

// A cue of one huge line (a whole file without line breaks) was once held four times more at
// once, then twice: normalised, and normalised as a release name. Now both are read a piece at
// a time.
TEST(Credit, HugeCueIsTestedWithoutACopyOfItsSize) {
  const size_t units = size_t(2) << 20;  // 4 MiB
  std::u16string releaseLike = u"Movie.Title.1080p";
  while (releaseLike.size() < units) releaseLike += u".Some-Name.Part";
  const std::u16string texts[] = {std::u16string(units, u'a'), filler(true, units), releaseLike};
  for (const std::u16string& text : texts) {
    const test::AllocationCount count;
    EXPECT_FALSE(isCreditText(text));
    EXPECT_LT(count.bytes(), size_t(1) << 20) << narrow(text.substr(0, 20));
  }
}

// Release-name lines are read off the line itself, as their normalised name would give them.
TEST(Credit, ReleaseNameLines) {
  const char16_t* credits[] = {
      u"X264.HEVC", u"Movie.x264.x264.2013", u"Title.HDR.a1999b", u"[GRP]_Movie_(2020)_WEB", u"1080p-x264",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << narrow(t);
  const char16_t* ordinary[] = {
      u"x264.x264", u"Title.HDR.19x99", u"Title.HDR.19.99", u"Title.x264x264.2013", u"Title.HDR.2.013", u"Title.1999",
      u"HDR",       u"HDR.HDR.HDR",
  };
  for (const char16_t* t : ordinary) EXPECT_FALSE(isCreditText(t)) << narrow(t);
}

TEST(Credit, RemoveCreditCuesTakesOnlyTheEnds) {
  CueList list = cues({u"Sync by Kim", u"Hello", u"Sync by Lee", u"World", u"Downloaded from example site"});
  removeCreditCues(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].text, u"Hello");
  EXPECT_EQ(list[0].startMs, 1000);
  EXPECT_EQ(list[0].markup, u"<m>");
  EXPECT_EQ(list[1].text, u"Sync by Lee");
  EXPECT_EQ(list[2].text, u"World");

  // Credit removal never takes every cue: a file of credits alone keeps them.
  CueList all = cues({u"Sync by Kim", u"Subtitle"});
  removeCreditCues(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].text, u"Sync by Kim");

  CueList none;
  removeCreditCues(none);
  EXPECT_TRUE(none.empty());
}

// Korean dialogue that mentions subtitles stays in the middle of a film; only the ends go.
TEST(Credit, RemoveCreditCuesKeepsDialogueAndTakesAdverts) {
  CueList list = cues({u"Support us and become VIP member\nto remove all ads from www.OpenSubtitles.org",
                       u"Title.2013.720p.BluRay.x264-GROUP", u"Pass me the script.", u"자막 번역 좋네.",
                       u"See you on the class trip!", u"Please rate this subtitle at www.osdb.link/x"});
  removeCreditCues(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].text, u"Pass me the script.");
  EXPECT_TRUE(isCreditText(list[1].text));  // a credit by its words, but between dialogue
  EXPECT_EQ(list[1].text, u"자막 번역 좋네.");
  EXPECT_EQ(list[2].text, u"See you on the class trip!");
}

}  // namespace
}  // namespace tav
