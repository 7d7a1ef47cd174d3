#include "app/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "app/format_table.h"
#include "cleanup/credit.h"
#include "cleanup/same_format.h"
#include "platform/utf8.h"
#include "readers/ass_reader.h"
#include "encoding/decode.h"
#include "text/strings.h"
#include "test_support/allocation_count.h"
#include "test_support/files.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;

// A document's text, decoded from the UTF-8 it is written in.
std::u16string textOf(const OutputDocument& document) { return utf8ToUtf16(document.text); }

// The kind of a failed conversion, nothing for one that succeeded.
std::optional<ErrorKind> failureOf(const Conversion& c) {
  if (c) return std::nullopt;
  return c.error().kind;
}

constexpr char16_t kBilingual[] =
    u"<SAMI><BODY>\r\n"
    u"<SYNC Start=1000><P Class=KRCC>안녕하세요 여러분\r\n<P Class=ENCC>Hello everyone\r\n"
    u"<SYNC Start=3000><P Class=KRCC>반갑습니다\r\n<P Class=ENCC>Nice to meet you\r\n"
    u"</BODY></SAMI>\r\n";

TEST(ConvertText, OneDocumentPerLanguageInByteOrder) {
  const Conversion c = convertText(kBilingual, *formatOfExtension(u".smi"), SubtitleFormat::Srt, {});
  ASSERT_TRUE(c);
  ASSERT_EQ(c->documents.size(), 2u);
  EXPECT_EQ(c->documents[0].segment, u"en");
  EXPECT_EQ(textOf(c->documents[0]),
            u"1\r\n00:00:01,000 --> 00:00:02,999\r\nHello everyone\r\n\r\n"
            u"2\r\n00:00:03,000 --> 00:00:05,000\r\nNice to meet you\r\n\r\n");
  EXPECT_EQ(c->documents[1].segment, u"ko");
}

TEST(ConvertText, SameFormatGivesTheTextUnderTheInputsSegment) {
  const Conversion c = convertText(kBilingual, *formatOfExtension(u".smi"), SubtitleFormat::Smi, {});
  ASSERT_TRUE(c);
  ASSERT_EQ(c->documents.size(), 1u);
  EXPECT_EQ(c->documents[0].segment, u"");
  EXPECT_EQ(textOf(c->documents[0]), kBilingual);
}

// A cleaned movie.en.srt was once written as movie.srt: a media server no longer knew which
// of a film's tracks was English. The copy keeps the input's segment, the dual document its own.
TEST(ConvertText, RegressionSameFormatCopyDroppedTheLanguageSegment) {
  const std::u16string srt = u"1\n00:00:01,000 --> 00:00:02,000\nHi there, how are you\n";
  const Conversion c = convertText(srt, SubtitleFormat::Srt, SubtitleFormat::Srt, {}, u"movie", false, u"en");
  ASSERT_TRUE(c);
  ASSERT_EQ(c->documents.size(), 1u);
  EXPECT_EQ(c->documents[0].segment, u"en");
  const Conversion dual = convertText(kBilingual, SubtitleFormat::Smi, SubtitleFormat::Smi, {}, u"movie", true, u"ko");
  ASSERT_TRUE(dual);
  ASSERT_EQ(dual->documents.size(), 2u);
  EXPECT_EQ(dual->documents[0].segment, u"ko");
  EXPECT_EQ(dual->documents[1].segment, u"ko.dual");
}

TEST(ConvertText, FrameSizesTheAssDocument) {
  const Conversion c = convertText(u"1\n00:00:01,000 --> 00:00:02,000\nHi\n", *formatOfExtension(u".srt"),
                                   SubtitleFormat::Ass, {1280, 720});
  ASSERT_TRUE(c);
  ASSERT_EQ(c->documents.size(), 1u);
  EXPECT_NE(textOf(c->documents[0]).find(u"PlayResX: 1280\r\nPlayResY: 720"), std::u16string::npos);
  EXPECT_NE(textOf(c->documents[0]).find(u",50,"), std::u16string::npos);  // font size for 720 lines
}

TEST(ConvertText, Failures) {
  const struct {
    const char16_t* text;
    const char16_t* extension;
    SubtitleFormat target;
    ErrorKind failure;
  } cases[] = {
      {u"no cues", u".srt", SubtitleFormat::Smi, ErrorKind::NoCues},
      {u"no cues", u".srt", SubtitleFormat::Srt, ErrorKind::NoCues},
      {u"[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\an8}\n", u".ass", SubtitleFormat::Ass,
       ErrorKind::NoCues},
      {u"[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\p1}m 0 0 l 9 9{\\p0}\n", u".ass", SubtitleFormat::Srt,
       ErrorKind::NoCues},
  };
  for (const auto& c : cases) {
    const Conversion result = convertText(c.text, *formatOfExtension(c.extension), c.target, {});
    EXPECT_EQ(failureOf(result), c.failure) << int(c.target);
  }
}

// A file of credits alone was once refused ("no cues left after credit removal"): credit
// removal never takes every cue, in either branch.
TEST(ConvertText, CreditsAloneAreKept) {
  const std::u16string credits = u"1\n00:00:01,000 --> 00:00:02,000\nSync by someone\n";
  for (SubtitleFormat target : {SubtitleFormat::Ass, SubtitleFormat::Srt, SubtitleFormat::Smi}) {
    const Conversion c = convertText(credits, *formatOfExtension(u".srt"), target, {});
    EXPECT_TRUE(c) << int(target);
    ASSERT_EQ(c->documents.size(), 1u);
    if (target == SubtitleFormat::Srt) {
      EXPECT_EQ(textOf(c->documents[0]), credits);
    }
  }
}

// A drawing is what a copy of an ASS file keeps; converted, a drawing is no text.
TEST(ConvertText, DrawingOnlyAssIsCopiedToAss) {
  const std::u16string drawing =
      u"[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
      u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\p1}m 0 0 l 100 0 100 100{\\p0}\r\n";
  const Conversion copy = convertText(drawing, *formatOfExtension(u".ass"), SubtitleFormat::Ass, {});
  EXPECT_TRUE(copy);
  ASSERT_EQ(copy->documents.size(), 1u);
  EXPECT_EQ(textOf(copy->documents[0]), drawing);
  EXPECT_EQ(failureOf(convertText(drawing, *formatOfExtension(u".ass"), SubtitleFormat::Srt, {})), ErrorKind::NoCues);
}

// The ASS cleaner once judged events in file order and cut 23 staff lines that conversion
// kept: every fixture must lose the same cues to credit removal whatever the target.
TEST(ConvertText, SameCuesSurviveInEveryTarget) {
  namespace fs = std::filesystem;
  const fs::path cases = fs::path(TAVRINEL_SOURCE_DIR) / "tests" / "e2e" / "cases";
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(cases)) {
    const std::u16string extension = lowerCase(entry.path().extension().u16string());
    const std::optional<SubtitleFormat> found = formatOfExtension(extension);
    if (!entry.is_regular_file() || entry.path().parent_path().filename() != "input" || !found ||
        (*found != SubtitleFormat::Srt && *found != SubtitleFormat::Smi && *found != SubtitleFormat::Ass))
      continue;
    const SubtitleFormat format = *found;
    const std::u16string text = decodeText(test::readBytes(entry.path()));
    const std::string name = entry.path().string();

    // Conversion: the reader's cues less the credit runs; a file most of whose timing lines
    // cannot be read converts to nothing.
    ReadNotes notes;
    CueList kept = readCues(format, text, &notes);
    if (mostTimingsUnread(notes)) {
      EXPECT_EQ(failureOf(convertText(text, format, SubtitleFormat::Smi, {})), ErrorKind::UnreadTimings) << name;
      continue;
    }
    removeCreditCues(kept);

    // The same-format copy: what its own reader finds in the cleaned text.
    const std::u16string cleaned = format == SubtitleFormat::Smi   ? cleanSmiCredits(text)
                                   : format == SubtitleFormat::Ass ? cleanAssCredits(text)
                                                                   : cleanSrtCredits(text);
    const CueList copied = readCues(format, cleaned);
    // (A SAMI cue's end comes from the next SYNC, which a cut credit may have been.)
    ASSERT_EQ(copied.size(), kept.size()) << name;
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(copied[i].startMs, kept[i].startMs) << name;
      EXPECT_EQ(narrow(copied[i].text), narrow(kept[i].text)) << name;
    }

    // Every target's documents, read back, start their cues where the kept cues start.
    for (SubtitleFormat target : {SubtitleFormat::Srt, SubtitleFormat::Smi, SubtitleFormat::Ass}) {
      const Conversion c = convertText(text, format, target, {});
      const bool drawingCopy = format == SubtitleFormat::Ass && target == SubtitleFormat::Ass && hasShownAssEvent(text);
      ASSERT_EQ(c.has_value(), !kept.empty() || drawingCopy) << name << " to " << int(target);
      // ASS times are written in hundredths.
      const int64_t unit = target == SubtitleFormat::Ass && format != SubtitleFormat::Ass ? 10 : 1;
      std::set<int64_t> starts, written;
      for (const SubtitleCue& cue : kept) starts.insert(cue.startMs / unit * unit);
      if (c)
        for (const OutputDocument& document : c->documents)
          for (const SubtitleCue& cue : readCues(*formatOfExtension(extensionFor(target)), textOf(document)))
            written.insert(cue.startMs);
      if (target == SubtitleFormat::Smi) {
        // SAMI shows overlapping cues through one SYNC per change of what is on screen, so a
        // cue that outlasts the next one's start also comes back at that one's end.
        EXPECT_TRUE(std::includes(written.begin(), written.end(), starts.begin(), starts.end()))
            << name << " to " << int(target);
      } else {
        EXPECT_EQ(written, starts) << name << " to " << int(target);
      }
    }
    ++files;
  }
  EXPECT_GE(files, 30);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

TEST(ConvertText, WebVttOutputAndInput) {
  const Conversion out = convertText(kBilingual, *formatOfExtension(u".smi"), SubtitleFormat::Vtt, {});
  ASSERT_TRUE(out);
  ASSERT_EQ(out->documents.size(), 2u);
  EXPECT_EQ(out->documents[0].segment, u"en");
  EXPECT_EQ(textOf(out->documents[0]),
            u"WEBVTT\n\n00:00:01.000 --> 00:00:02.999\nHello everyone\n\n"
            u"00:00:03.000 --> 00:00:05.000\nNice to meet you\n");
  EXPECT_EQ(extensionFor(SubtitleFormat::Vtt), u".vtt");

  const std::u16string vtt =
      u"WEBVTT\n\nNOTE made by hand\n\n1\n00:01.000 --> 00:02.000\nSubtitles by Kim\n\n"
      u"2\n00:03.000 --> 00:04.000 line:0\n<i>Hello</i> &amp; bye\n";
  const Conversion srt = convertText(vtt, *formatOfExtension(u".vtt"), SubtitleFormat::Srt, {});
  ASSERT_TRUE(srt);
  ASSERT_EQ(srt->documents.size(), 1u);
  EXPECT_EQ(textOf(srt->documents[0]), u"1\r\n00:00:03,000 --> 00:00:04,000\r\n{\\an8}<i>Hello</i> & bye\r\n\r\n");
  // Into its own format: the credit cue goes with its number; the rest stays as written.
  const Conversion same = convertText(vtt, *formatOfExtension(u".vtt"), SubtitleFormat::Vtt, {});
  ASSERT_TRUE(same);
  ASSERT_EQ(same->documents.size(), 1u);
  EXPECT_EQ(same->documents[0].segment, u"");
  EXPECT_EQ(textOf(same->documents[0]),
            u"WEBVTT\n\nNOTE made by hand\n\n2\n00:03.000 --> 00:04.000 line:0\n"
            u"<i>Hello</i> &amp; bye\n");
  // Credits never take every cue: a file of one credit is copied whole.
  EXPECT_TRUE(convertText(u"WEBVTT\n\n00:01.000 --> 00:02.000\nSync by Hong\n", *formatOfExtension(u".vtt"),
                          SubtitleFormat::Vtt, {}));
  EXPECT_EQ(failureOf(convertText(u"no header\n", *formatOfExtension(u".vtt"), SubtitleFormat::Vtt, {})),
            ErrorKind::NoCues);
}

TEST(ConvertText, DualAddsOneDocumentWithBothLanguages) {
  const Conversion srt = convertText(kBilingual, *formatOfExtension(u".smi"), SubtitleFormat::Srt, {}, {}, true);
  ASSERT_TRUE(srt);
  ASSERT_EQ(srt->documents.size(), 3u);
  EXPECT_EQ(srt->documents[2].segment, u"ko.dual");
  EXPECT_EQ(textOf(srt->documents[2]),
            u"1\r\n00:00:01,000 --> 00:00:02,999\r\n안녕하세요 여러분\r\n<i>Hello everyone</i>\r\n\r\n"
            u"2\r\n00:00:03,000 --> 00:00:05,000\r\n반갑습니다\r\n<i>Nice to meet you</i>\r\n\r\n");
  const Conversion ass = convertText(kBilingual, *formatOfExtension(u".smi"), SubtitleFormat::Ass, {}, {}, true);
  ASSERT_EQ(ass->documents.size(), 3u);
  EXPECT_NE(textOf(ass->documents[2])
                .find(u"Dialogue: 0,0:00:01.00,0:00:03.00,Default,,,,,,안녕하세요 여러분\r\n"
                      u"Dialogue: 0,0:00:01.00,0:00:03.00,Top,,,,,,Hello everyone\r\n"),
            std::u16string::npos);
  const Conversion vtt = convertText(kBilingual, *formatOfExtension(u".smi"), SubtitleFormat::Vtt, {}, {}, true);
  ASSERT_EQ(vtt->documents.size(), 3u);
  EXPECT_EQ(textOf(vtt->documents[2]),
            u"WEBVTT\n\n00:00:01.000 --> 00:00:02.999\n안녕하세요 여러분\n<i>Hello everyone</i>\n\n"
            u"00:00:03.000 --> 00:00:05.000\n반갑습니다\n<i>Nice to meet you</i>\n");
  // Into its own format: the cleaned copy, then the dual document.
  const Conversion smi = convertText(kBilingual, *formatOfExtension(u".smi"), SubtitleFormat::Smi, {}, {}, true);
  ASSERT_EQ(smi->documents.size(), 2u);
  EXPECT_EQ(textOf(smi->documents[0]), kBilingual);
  EXPECT_NE(
      textOf(smi->documents[1]).find(u"<SYNC Start=1000><P Class=KRCC>안녕하세요 여러분<br><i>Hello everyone</i>"),
      std::u16string::npos);
  // One language: nothing more, and the account says so.
  for (SubtitleFormat target : {SubtitleFormat::Srt, SubtitleFormat::Ass}) {
    const Conversion one = convertText(u"1\n00:00:01,000 --> 00:00:02,000\nHi there, how are you\n",
                                       SubtitleFormat::Srt, target, {}, {}, true);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->documents.size(), 1u);
    EXPECT_TRUE(one->account.noSecondLanguage);
    EXPECT_TRUE(one->account.warns());
  }
  EXPECT_FALSE(srt->account.noSecondLanguage);
}

std::vector<Language> languages(std::initializer_list<const char*> codes) {
  std::vector<Language> out;
  for (const char* code : codes) out.push_back(Language::fromCode(code));
  return out;
}

TEST(ConvertText, DualLanguagesKoreanFirstElseInOrder) {
  const struct {
    std::vector<Language> keys;
    std::optional<DualLanguages> want;
  } cases[] = {
      {languages({"en", "ko"}), DualLanguages{1, 0}},
      {languages({"und", "ja", "en", "ko"}), DualLanguages{3, 1}},
      {languages({"und", "en", "ja"}), DualLanguages{1, 2}},
      {languages({"ko", "und"}), std::nullopt},
      {languages({}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(chooseDualLanguages(c.keys), c.want) << c.keys.size();
  EXPECT_EQ(dualSegment(Language::fromCode("ko")), u"ko.dual");
  EXPECT_EQ(dualSegment(Language()), u"dual");
}

// A SubRip file of one huge line peaked at ten times its size: the text was copied into its
// cue, copied again by the credit test, and written out in UTF-16 before its UTF-8. Now,
// to any target, the conversion allocates its UTF-8 output (with the room a writer reserves)
// and less than one more copy of the text besides.
TEST(ConvertText, HugeSingleLineIsNeverCopiedWhole) {
  std::u16string text = u"1\n00:00:01,000 --> 00:00:02,000\n";
  text.append(4u << 20, u'a');
  text += u"\n";
  const size_t textBytes = text.size() * sizeof(char16_t);
  for (SubtitleFormat target : {SubtitleFormat::Srt, SubtitleFormat::Ass, SubtitleFormat::Smi, SubtitleFormat::Vtt}) {
    Conversion c = Error{ErrorKind::NoCues};
    size_t bytes = 0;
    {
      std::u16string input = text;
      const test::AllocationCount count;
      c = convertText(std::move(input), SubtitleFormat::Srt, target, {});
      bytes = count.bytes();
    }
    ASSERT_TRUE(c.has_value()) << int(target);
    EXPECT_NE(c->documents.front().text.find(std::string(1000, 'a')), std::string::npos) << int(target);
    EXPECT_LT(bytes, textBytes + c->documents.front().text.size()) << int(target);
  }
}

// A writer holds a plain cue in its output alone: a draft, a styled text or a paragraph for
// each of a long film's plain cues weighed more than their output (83-98 bytes a cue beyond
// the output's own room, against under 30 now).
TEST(RenderDocument, PlainCuesAreHeldInTheOutputAlone) {
  CueList cues;
  for (int32_t i = 0; i < 20000; ++i)
    cues.push_back(SubtitleCue{i * 1000, i * 1000 + 500, u"A plain line", {}, {}, Language::fromCode("en")});
  for (SubtitleFormat target : {SubtitleFormat::Srt, SubtitleFormat::Ass, SubtitleFormat::Smi, SubtitleFormat::Vtt}) {
    std::string out;
    const size_t bytes = test::bytesAllocatedBy(
        [&] { out = renderDocument(target, cues, 1920, 1080, 75, {}, u"film", Language::fromCode("en")); });
    EXPECT_LT(bytes, out.capacity() + cues.size() * 32) << int(target);
  }
}

}  // namespace
}  // namespace tav
