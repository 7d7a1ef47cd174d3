#include "writers/ass_writer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "markup/ass_override_tidy.h"
#include "markup/ass_tags.h"
#include "markup/named_styles.h"
#include "markup/sami_to_ass.h"
#include "readers/ass_alignment.h"
#include "text/strings.h"
#include "writers/class_bold.h"
#include "writers/end_time.h"

namespace tav {
namespace {

constexpr std::u16string_view kFontName = u"맑은 고딕";
constexpr std::u16string_view kStyleTail = u"100,100,0,0,1,2,1,2,20,20,20,0\r\n";
// Per-cue pieces as views: their lengths are known without counting them on every append.
constexpr std::u16string_view kDialogue = u"Dialogue: 0,";
constexpr std::u16string_view kEmptyFields = u",,,,,,";
constexpr std::u16string_view kLineEnd = u"\r\n";

// One cue's dialogue text after the analysis of its leading blocks. When `uniform`, the
// style of the whole text is AssDrafts::states[state] and `text` is the text without its
// leading blocks. A text without override blocks has no style to analyse and is written as it
// is (`asWritten`).
struct AssLineDraft {
  std::u16string text;
  uint32_t state = 0;
  bool uniform = false;
  bool asWritten = false;
};

// Pass 1's result. A plain cue (the common case) is written from its own text, each line feed
// as "\N", and has no draft; the styles of uniform drafts are kept apart. A draft for each of
// a long film's cues, each with a style, would outweigh its text.
struct AssDrafts {
  std::vector<bool> plain;           // one per cue
  std::vector<AssLineDraft> others;  // one per cue that is not plain, in cue order
  std::vector<StyleState> states;    // one per uniform draft
};

// Pass 1 for one dialogue text: counts its states and adds what pass 3 writes to `drafts`.
void analyse(std::u16string text, AssDrafts& drafts, StyleCounts& counts, int32_t fontSize) {
  AssLineDraft& draft = drafts.others.emplace_back();
  if (findUnit(text, u'{') == std::u16string::npos) {
    draft.text = std::move(text);
    draft.asWritten = true;
    return;
  }
  countStyleStates(text, counts, fontSize);
  if (auto uniform = leadingUniformStyle(text)) {
    draft = {std::move(uniform->second), uint32_t(drafts.states.size()), true};
    drafts.states.push_back(std::move(uniform->first));
  } else {
    draft.text = std::move(text);
  }
}

// Appends a plain cue text with "\N" for each line feed.
template <typename Out>
void appendPlainText(Out& out, std::u16string_view text) {
  appendWithLineBreaks(out, text, kAssLineBreak);
}

// The most units putAssTime writes: the hours of a 64-bit time have up to 13 digits.
constexpr size_t kAssTimeUnits = 22;

// Writes formatAssTime(ms) at `p` (at most kAssTimeUnits); returns its end.
char16_t* putAssTime(char16_t* p, int64_t ms) {
  const int64_t t = std::max<int64_t>(ms, 0);
  char16_t hours[13];
  size_t h = 0;
  int64_t hour = t / 3600000;
  do {
    hours[h++] = char16_t(u'0' + hour % 10);
    hour /= 10;
  } while (hour > 0);
  while (h > 0) *p++ = hours[--h];
  const auto two = [&](char16_t separator, int64_t value) {
    *p++ = separator;
    *p++ = char16_t(u'0' + value / 10);
    *p++ = char16_t(u'0' + value % 10);
  };
  two(u':', t % 3600000 / 60000);
  two(u':', t % 60000 / 1000);
  two(u'.', t % 1000 / 10);
  return p;
}

void appendAssTime(std::u16string& out, int64_t ms) {
  char16_t buffer[kAssTimeUnits];
  out.append(buffer, size_t(putAssTime(buffer, ms) - buffer));
}

void appendHeader(OutputText& out, int32_t playResX, int32_t playResY, int32_t fontSize) {
  out += u"[Script Info]\r\n";
  out += u"Title: Tavrinel\r\n";
  out += u"ScriptType: v4.00+\r\n";
  out += u"PlayResX: " + toDecimal(playResX) + u"\r\n";
  out += u"PlayResY: " + toDecimal(playResY) + u"\r\n";
  out += u"WrapStyle: 0\r\n";
  out += u"ScaledBorderAndShadow: yes\r\n";
  out += u"\r\n";
  out += u"[V4+ Styles]\r\n";
  out += u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
         u"BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
         u"BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n";
  out += assStyleLine(u"Default", StyleState(), fontSize);
}

}  // namespace

std::u16string formatAssTime(int64_t ms) {
  std::u16string out;
  appendAssTime(out, ms);
  return out;
}

std::u16string assStyleLine(std::u16string_view name, const StyleState& state, int32_t fontSize) {
  const int32_t size = state.fontSizeOverride > 0 ? state.fontSizeOverride : fontSize;
  // The override colour "&H" blue green red "&" becomes the style colour "&H00" blue green red.
  std::u16string primary = u"&H00FFFFFF";
  if (state.colour.size() > 8) primary = u"&H00" + state.colour.substr(2, 6);
  std::u16string out = u"Style: ";
  out += name;
  out.push_back(u',');
  out += kFontName;
  out.push_back(u',');
  out += toDecimal(size);
  out.push_back(u',');
  out += primary;
  out += u",&H000000FF,&H00000000,&H64000000,";
  for (bool flag : {state.bold, state.italic, state.underline, state.strikeOut}) {
    out.push_back(flag ? u'1' : u'0');
    out.push_back(u',');
  }
  out += kStyleTail;
  return out;
}

namespace {

// assDialogueText with the class's boldness known.
std::u16string dialogueText(const SubtitleCue& cue, int32_t fontSize, bool classBold) {
  std::u16string text;
  if (!cue.markup.empty()) {
    text = samiMarkupToAss(cue.markup, fontSize, classBold);
  } else {
    if (classBold) text += kAssBoldOn;
    text += assPlainText(cue.text);
  }
  // Both clean-ups work on override blocks only.
  if (findUnit(text, u'{') == std::u16string::npos) return text;
  // Only a text that ends in a block can end in resets.
  if (text.back() != u'}') return tidyOverrides(text, fontSize);
  return tidyOverrides(stripTrailingResets(text, fontSize), fontSize);
}

// Passes 2 and 3 of the drafts pass 1 made for `cues`, appended to `out`.
void writeDocument(const CueList& cues, const AssDrafts& drafts, StyleCounts counts, size_t textSize, int32_t playResX,
                   int32_t playResY, int32_t fontSize, OutputText& out) {
  // Pass 2: name the recurring states that a style line can show as the tags do.
  std::erase_if(counts, [](const auto& entry) { return !canBeNamedStyle(entry.first); });
  const NamedStyles named = chooseNamedStyles(counts);

  // Pass 3: write.
  out.reserve(1024 + named.size() * 160 + cues.size() * 64 + textSize + textSize / 4);
  appendHeader(out, playResX, playResY, fontSize);
  std::vector<std::pair<std::u16string_view, const StyleState*>> styles;
  for (const auto& [state, name] : named) styles.emplace_back(name, &state);
  std::sort(styles.begin(), styles.end());
  for (const auto& [name, state] : styles) out += assStyleLine(name, *state, fontSize);
  out += u"\r\n[Events]\r\n";
  out += u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

  // "Dialogue: 0,", both times, the style and the empty fields up to the text.
  const auto appendHead = [&](size_t i, std::u16string_view style) {
    char16_t head[16 + 2 * kAssTimeUnits];
    char16_t* p = std::copy(kDialogue.begin(), kDialogue.end(), head);
    p = putAssTime(p, std::max<int64_t>(cues[i].startMs, 0));
    *p++ = u',';
    p = putAssTime(p, meetingEndMs(cues, i));
    *p++ = u',';
    out.append(head, size_t(p - head));
    out += style;
    out += kEmptyFields;
  };
  // "{\anN}" in front of a text placed elsewhere than the bottom centre, where every style
  // written here stands, unless the text (`lead` and `rest`) places itself already.
  const auto appendAlignment = [&](size_t i, std::u16string_view lead, std::u16string_view rest) {
    const uint8_t alignment = shownAlignment(cues[i]);
    if (alignment == 2 || assOverrideAlignment(lead) != 0 || assOverrideAlignment(rest) != 0) return;
    appendAssAlignmentBlock(out, alignment);
  };
  size_t next = 0;  // the next of drafts.others
  for (size_t i = 0; i < cues.size(); ++i) {
    if (drafts.plain[i]) {
      appendHead(i, u"Default");
      appendAlignment(i, {}, {});
      appendPlainText(out, cues[i].text);
      out += kLineEnd;
      continue;
    }
    const AssLineDraft& draft = drafts.others[next++];
    std::u16string_view style = u"Default";
    std::u16string_view prefix;  // tags in front of the text
    std::u16string substituted;  // only when named styles change the text
    if (draft.uniform) {
      const StyleState& state = drafts.states[draft.state];
      if (const auto found = named.find(state); found != named.end()) {
        style = found->second;
      } else {
        substituted = overrideTagsFor(state);
        prefix = substituted;
      }
    } else if (!draft.asWritten) {
      substituted = substituteNamedStyles(draft.text, named, fontSize);
    }
    appendHead(i, style);
    if (!draft.uniform && !draft.asWritten) {
      appendAlignment(i, substituted, {});
      out += substituted;
    } else {
      appendAlignment(i, prefix, draft.text);
      out += prefix;
      out += draft.text;
    }
    out += kLineEnd;
  }
}

}  // namespace

std::u16string assDialogueText(const SubtitleCue& cue, int32_t fontSize, const SmiStyleSheet& styleSheet) {
  return dialogueText(cue, fontSize, isBoldClass(cue.className, styleSheet));
}

std::u16string renderAssDialogues(const CueList& cues, const std::vector<std::u16string>& dialogueTexts,
                                  int32_t playResX, int32_t playResY, int32_t fontSize) {
  // Pass 1: analyse every text.
  StyleCounts counts;
  AssDrafts drafts{std::vector<bool>(cues.size()), {}, {}};
  drafts.others.reserve(cues.size());
  size_t textSize = 0;
  for (size_t i = 0; i < cues.size() && i < dialogueTexts.size(); ++i) {
    textSize += dialogueTexts[i].size();
    analyse(dialogueTexts[i], drafts, counts, fontSize);
  }
  for (size_t i = dialogueTexts.size(); i < cues.size(); ++i) drafts.others.emplace_back().asWritten = true;
  OutputText out;
  writeDocument(cues, drafts, std::move(counts), textSize, playResX, playResY, fontSize, out);
  return out.takeUtf16();
}

std::u16string renderAss(const CueList& cues, int32_t playResX, int32_t playResY, int32_t fontSize,
                         const SmiStyleSheet& styleSheet) {
  OutputText out;
  writeAss(cues, playResX, playResY, fontSize, styleSheet, out);
  return out.takeUtf16();
}

void writeAss(const CueList& cues, int32_t playResX, int32_t playResY, int32_t fontSize,
              const SmiStyleSheet& styleSheet, OutputText& out) {
  // Pass 1, each text made and analysed in turn; a plain text without "{" is not even made:
  // pass 3 writes it from the cue.
  StyleCounts counts;
  AssDrafts drafts{std::vector<bool>(cues.size()), {}, {}};
  size_t textSize = 0, others = 0;
  ClassBold classBold(styleSheet);
  for (size_t i = 0; i < cues.size(); ++i) {
    const SubtitleCue& cue = cues[i];
    drafts.plain[i] =
        cue.markup.empty() && !classBold(cue.className) && findUnit(cue.text, u'{') == std::u16string_view::npos;
    if (drafts.plain[i]) textSize += cue.text.size();
    else ++others;
  }
  // Counted first: a list grown by doubling holds its drafts twice at once.
  drafts.others.reserve(others);
  for (size_t i = 0; i < cues.size(); ++i) {
    if (drafts.plain[i]) continue;
    std::u16string text = dialogueText(cues[i], fontSize, classBold(cues[i].className));
    textSize += text.size();
    analyse(std::move(text), drafts, counts, fontSize);
  }
  writeDocument(cues, drafts, std::move(counts), textSize, playResX, playResY, fontSize, out);
}

}  // namespace tav
