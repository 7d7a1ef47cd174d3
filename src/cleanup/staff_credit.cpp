#include "cleanup/staff_credit.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "text/strings.h"

namespace tav {
namespace {

// Staff words (translation, subtitles, timing, encoding, editing, proofreading), lower-case.
// A trailing '*' makes a stem that any longer word counts as; words of a phrase stand apart
// with one space. English and Korean have their own rules in credit.cpp; the English here are
// the roles those leave out.
constexpr std::u16string_view kStaffWords[] = {
    // Portuguese
    u"tradução",
    u"traducao",
    u"traduções",
    u"traduzido*",
    u"tradutor*",
    u"legenda",
    u"legendas",
    u"legendado*",
    u"legendagem",
    u"sincronia",
    u"sincronização",
    u"revisão",
    u"revisor*",
    u"edição",
    u"encode",
    // Spanish
    u"traducción",
    u"traduccion",
    u"traducido*",
    u"traductor*",
    u"subtítulo*",
    u"subtitulo*",
    u"subtitulado*",
    u"sincronización",
    u"sincronizacion",
    u"sincronizado*",
    u"revisión",
    u"corrección",
    u"edición",
    u"codificación",
    // French
    u"traduction",
    u"traduit*",
    u"traducteur*",
    u"traductrice*",
    u"sous-titre*",
    u"sous-titrage",
    u"adaptation",
    u"relecture",
    u"synchro*",
    u"encodage",
    u"vérification",
    // German
    u"übersetzung*",
    u"übersetzt",
    u"übersetzer*",
    u"untertitel*",
    u"korrektur*",
    u"lektorat",
    u"überarbeitung",
    // Italian
    u"traduzione",
    u"traduzioni",
    u"tradott*",
    u"traduttor*",
    u"sottotitol*",
    u"revisione",
    u"sincronizzazione",
    u"adattamento",
    u"correzione",
    // Russian
    u"перевод",
    u"переводы",
    u"переводчик*",
    u"перевёл",
    u"перевел",
    u"перевела",
    u"переведено",
    u"субтитры",
    u"субтитров",
    u"редактор*",
    u"редактура",
    u"редактирование",
    u"тайминг",
    u"корректура",
    u"корректор",
    u"сверка",
    u"кодирование",
    u"релиз",
    // Polish
    u"tłumaczenie",
    u"tłumaczył*",
    u"tłumacz",
    u"przetłumaczył*",
    u"napisy",
    u"korekta",
    u"synchronizacja",
    u"edycja",
    u"kodowanie",
    // Turkish
    u"çeviri",
    u"çeviren",
    u"çevirmen*",
    u"altyazı",
    u"altyazi",
    u"zamanlama",
    u"düzenleme",
    u"kodlama",
    u"redaksiyon",
    u"senkron*",
    // Arabic
    u"ترجمة",
    u"الترجمة",
    u"ترجمه",
    u"مترجم*",
    u"المترجم*",
    u"تدقيق",
    u"توقيت",
    u"التوقيت",
    u"تعديل",
    u"ضبط",
    u"تنسيق",
    u"ترميز",
    // Hebrew
    u"תרגום",
    u"תורגם",
    u"תרגמה",
    u"תרגם",
    u"מתרגם*",
    u"תזמון",
    u"עריכה",
    u"הגהה",
    u"סנכרון",
    u"כתוביות",
    u"קידוד",
    // Chinese and Japanese (their words are written without spaces: a stem counts in a run)
    u"翻译*",
    u"翻譯*",
    u"翻訳*",
    u"字幕*",
    u"校对*",
    u"校對*",
    u"校正*",
    u"时间轴*",
    u"時間軸*",
    u"压制*",
    u"タイミング*",
    u"エンコード*",
    u"編集*",
    // Vietnamese
    u"dịch",
    u"biên dịch",
    u"phụ đề",
    u"hiệu đính",
    u"biên tập",
    u"chỉnh sửa",
    // Thai
    u"แปล",
    u"ผู้แปล",
    u"ซับไตเติ้ล",
    u"คำบรรยาย",
    u"ตรวจทาน",
    u"ปรับเวลา",
    u"เรียบเรียง",
    // Indonesian
    u"terjemahan",
    u"penerjemah",
    u"diterjemahkan",
    u"alih bahasa",
    u"takarir",
    u"penyunting",
    u"sunting",
    u"koreksi",
    u"pengatur waktu",
    // English roles of fansub staff that the other rules leave out
    u"raw provider",
    u"raws",
    u"proofreading",
    u"proofreader*",
    u"typesetting",
    u"typesetter*",
    u"timer",
    u"timers",
    u"karaoke",
    u"qc",
};

// The "by" of a staff credit ("Subtítulos por …"), each language's.
constexpr std::u16string_view kByWords[] = {
    u"por", u"par", u"von", u"a cura di", u"przez", u"oleh", u"bởi", u"โดย", u"от", u"by",
};

// Staff words written together with their "by" (Thai has no spaces), as stems.
constexpr std::u16string_view kStaffByWords[] = {u"แปลโดย", u"ซับโดย", u"ผู้แปล"};

// Words that join staff words in a list of roles ("Tradução e Legendas").
constexpr std::u16string_view kJoiners[] = {u"e", u"y", u"et", u"und", u"ed",  u"и", u"i", u"ve",
                                            u"و", u"ו", u"và", u"dan", u"และ", u"&", u"/"};

// Signs of a fansub group.
constexpr std::u16string_view kFansubSigns[] = {u"fansub*", u"fan-sub*", u"subbers", u"subgroup", u"fansubbers"};

// IRC networks that fansub groups name in their channel credits.
constexpr std::u16string_view kIrcNetworks[] = {u"irc",    u"rizon", u"freenode", u"irchighway", u"synirc",
                                                u"libera", u"esper", u"quakenet", u"ircnet",     u"efnet"};

// A cue holding more words than this beside its sign is dialogue that mentions it.
constexpr size_t kWordsBesideSign = 3;
constexpr size_t kWordsBesideIrc = 5;
// A "by" credit names its maker in a few words.
constexpr size_t kWordsAfterBy = 3;
constexpr size_t kWordsOfShortCredit = 5;

char16_t lowerLetter(char16_t c) {
  if (c < 0x80) return lowerAscii(c);
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 0x20);
  if (c == 0x130) return u'i';  // Turkish dotted capital I
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return char16_t(c | 1);
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? char16_t(c + 1) : c;
  if (c >= 0x410 && c <= 0x42F) return char16_t(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return char16_t(c + 0x50);
  if (c >= 0x1EA0 && c <= 0x1EF9) return char16_t(c | 1);  // Vietnamese letters come in pairs
  return c;
}

bool isPunctuation(char16_t c) {
  if (c < 0x80)
    return !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-' ||
             c == u'\'' || c == u'&' || c == u'/');
  return (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
         (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || c == 0x060C ||
         c == 0x061B || c == 0x061F || c == 0x066A || c == 0x066B || c == 0x066C || c == 0x066D || c == 0x05BE ||
         c == 0x05C0 || c == 0x05C3 || c == 0x05F3 || c == 0x05F4 || c == 0x0E2F || c == 0x0E5A || c == 0x0E5B ||
         c == 0x200F || c == 0x200E || c == 0xFEFF;
}

bool isColon(char16_t c) { return c == u':' || c == 0xFF1A; }

struct Word {
  std::u16string text;  // lower-case
  size_t begin = 0;     // in the cue's text
  size_t end = 0;
};

// The cue's words: runs of letters and digits (with the '-' and '\'' inside them, and "&"
// and "/" standing as words of their own), lower-cased.
std::vector<Word> wordsOf(std::u16string_view text) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i]) || isPunctuation(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !isSpace(text[end]) && !isPunctuation(text[end])) ++end;
    size_t b = i, e = end;
    while (b < e && (text[b] == u'-' || text[b] == u'\'')) ++b;
    while (e > b && (text[e - 1] == u'-' || text[e - 1] == u'\'')) --e;
    if (b < e) {
      Word w{std::u16string(text.substr(b, e - b)), b, e};
      for (char16_t& c : w.text) c = lowerLetter(c);
      words.push_back(std::move(w));
    }
    i = end;
  }
  return words;
}

bool wordMatches(std::u16string_view word, std::u16string_view entry) {
  if (entry.ends_with(u'*')) return word.starts_with(entry.substr(0, entry.size() - 1));
  return word == entry;
}

// The number of words from `at` on that one entry of `table` spans, or 0 when none matches
// there. An Arabic or Hebrew word may carry the letter of "and" before it ("وتعديل").
template <size_t N>
size_t matchAt(const std::vector<Word>& words, size_t at, const std::u16string_view (&table)[N]) {
  for (std::u16string_view entry : table) {
    size_t k = 0, pos = 0;
    for (;;) {
      const size_t space = entry.find(u' ', pos);
      const std::u16string_view part = entry.substr(pos, space == std::u16string_view::npos ? entry.npos : space - pos);
      if (at + k >= words.size()) break;
      std::u16string_view word = words[at + k].text;
      const bool matched =
          wordMatches(word, part) ||
          (k == 0 && word.size() > 2 && (word[0] == u'و' || word[0] == u'ו') && wordMatches(word.substr(1), part));
      if (!matched) break;
      ++k;
      if (space == std::u16string_view::npos) return k;
      pos = space + 1;
    }
  }
  return 0;
}

// True when the text between words (or after the last) holds a colon.
bool colonBetween(std::u16string_view text, size_t from, size_t to) {
  for (size_t i = from; i < to && i < text.size(); ++i)
    if (isColon(text[i])) return true;
  return false;
}

// A cue that ends as a sentence or a question is dialogue.
bool endsAsSentence(std::u16string_view text) {
  text = trimView(text);
  if (text.empty()) return false;
  const char16_t last = text.back();
  return last == u'.' || last == u'?' || last == u'!' || last == 0x061F || last == 0x2026 || last == 0xFF1F ||
         last == 0xFF01 || last == 0x3002;
}

// "Tradução: …", "Перевод и редактура: …", ":תרגום" (a label written right to left).
bool isStaffLabel(std::u16string_view text, const std::vector<Word>& words) {
  if (words.empty()) return false;
  const size_t staff = matchAt(words, 0, kStaffWords);
  if (staff == 0) return false;
  if (colonBetween(text, 0, words[0].begin)) return true;
  // The colon within the first few words: a label of one or two roles.
  constexpr size_t kWordsOfLabel = 4;
  for (size_t k = staff - 1; k < std::min(words.size(), kWordsOfLabel); ++k) {
    const size_t next = k + 1 < words.size() ? words[k + 1].begin : text.size();
    if (colonBetween(text, words[k].end, next)) return true;
  }
  return false;
}

// "Subtítulos por aRGENTeaM", "Legendas feitas por …", "แปลโดย …": a staff word, its "by" (a
// word between allowed) and a short name. The staff word begins the credit (after a word such
// as "English" at most); deeper in a cue, only a name of a word or two follows it.
bool isStaffBy(std::u16string_view text, const std::vector<Word>& words) {
  if (endsAsSentence(text)) return false;
  for (size_t i = 0; i < words.size(); ++i) {
    if (matchAt(words, i, kStaffByWords) > 0 && words.size() <= 4) return true;
    const size_t staff = matchAt(words, i, kStaffWords);
    if (staff == 0) continue;
    for (size_t gap = 0; gap <= 1; ++gap) {
      const size_t at = i + staff + gap;
      const size_t by = matchAt(words, at, kByWords);
      if (by == 0) continue;
      const size_t after = words.size() - (at + by);
      if (after == 0 || words[at + by].text == u"favor") continue;
      if (i <= 1 ? after <= kWordsAfterBy || words.size() <= kWordsOfShortCredit
                 : after + 1 < kWordsAfterBy && words.size() <= kWordsOfShortCredit)
        return true;
    }
  }
  return false;
}

// "ترجمة", "Tradução e Legendas", "Перевод Иван Петров": a short cue of staff words, or one
// that begins with one and names someone in a word or two.
bool isStaffList(std::u16string_view text, const std::vector<Word>& words) {
  if (words.empty() || words.size() > kWordsOfShortCredit || endsAsSentence(text)) return false;
  size_t staff = 0, other = 0;
  for (size_t i = 0; i < words.size();) {
    if (const size_t k = matchAt(words, i, kStaffWords)) {
      ++staff;
      i += k;
    } else {
      if (std::find(std::begin(kJoiners), std::end(kJoiners), words[i].text) == std::end(kJoiners)) ++other;
      ++i;
    }
  }
  if (staff >= 2 || (staff == 1 && other == 0)) return true;
  // A short word ("dịch", "แปล") begins too many phrases to name a credit by itself.
  constexpr size_t kShortestLeadingWord = 5;
  return staff == 1 && matchAt(words, 0, kStaffWords) > 0 && words[0].text.size() >= kShortestLeadingWord &&
         words.size() <= 3;
}

// "#Okaeri@irc.rizon.net", "IRC: #okaeri @ Rizon": a channel and its network.
bool isIrcChannel(std::u16string_view text, const std::vector<Word>& words) {
  bool channel = false;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == u'#' && (i == 0 || isSpace(text[i - 1]) || isColon(text[i - 1])) && !isSpace(text[i + 1]) &&
        !isPunctuation(text[i + 1]))
      channel = true;
  const std::u16string lowered = lowerCase(text);
  const bool ircAddress = lowered.find(u"irc://") != std::u16string::npos;
  if (!channel && !ircAddress) return false;
  size_t signs = 0;
  for (const Word& w : words)
    if (std::find(std::begin(kIrcNetworks), std::end(kIrcNetworks), w.text) != std::end(kIrcNetworks)) ++signs;
  if (signs == 0 && !ircAddress) return false;
  // Besides the network the channel's own words: the name after "#" and the host's parts.
  size_t addressWords = 0;
  for (const Word& w : words)
    if (w.text == u"net" || w.text == u"org" || w.text == u"com") ++addressWords;
  return words.size() <= signs + addressWords + 1 + kWordsBesideIrc;
}

// "Okaeri Fansubs", "HorribleSubs", "Commie-Subs": a group's name, with few words beside it.
bool isFansubSign(const std::vector<Word>& words) {
  constexpr std::u16string_view kGroupEnding = u"subs";
  for (size_t i = 0; i < words.size(); ++i) {
    const std::u16string_view word = words[i].text;
    const bool groupName = word.size() > kGroupEnding.size() + 1 && word.ends_with(kGroupEnding);
    if (groupName || matchAt(words, i, kFansubSigns) > 0) return words.size() - 1 <= kWordsBesideSign;
  }
  return false;
}

}  // namespace

bool isStaffCreditText(std::u16string_view text) {
  // A cue of a whole paragraph is dialogue; credits are a line or two.
  constexpr size_t kLongestCredit = 400;
  text = trimView(text);
  if (text.empty() || text.size() > kLongestCredit) return false;
  const std::vector<Word> words = wordsOf(text);
  return isStaffLabel(text, words) || isStaffBy(text, words) || isStaffList(text, words) || isIrcChannel(text, words) ||
         isFansubSign(words);
}

}  // namespace tav
