#include "cleanup/credit.h"

#include <array>

#include "text/regex.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr std::array<std::u16string_view, 28> kCreditPhrases = {
    u"smi by", u"sub by", u"subtitle by", u"sync by", u"sync correction by",
    u"sync corrections by", u"correction by", u"corrections by", u"provided by", u"modify by",
    u"modified by", u"converted by", u"conversion by", u"encoded by", u"edited by",
    u"ripped by", u"downloaded from", u"download from", u"ripped from", u"번역 by",
    u"자막 by", u"제작 by", u"싱크 by", u"수정 by", u"변환 by", u"제공 by", u"자막제작",
    u"한글자막"};

constexpr std::array<std::u16string_view, 20> kCreditKeywords = {
    u"변환", u"제작", u"수정", u"싱크", u"번역", u"자막", u"제공", u"전달", u"sub", u"smi",
    u"srt", u"ass", u"subtitle", u"convert", u"conversion", u"encode", u"encoded", u"sync",
    u"translat", u"rip"};

bool isWordUnit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= 0xAC00 && c <= 0xD7A3);
}

}  // namespace

std::u16string normalizeCreditText(std::u16string_view text) {
  // One pass does what replacing "[^0-9a-z가-힣]+" by a space and trimming would.
  std::u16string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (char16_t c : text) {
    c = lowerAscii(c);
    if (isWordUnit(c)) {
      if (pendingSpace && !out.empty()) out.push_back(u' ');
      pendingSpace = false;
      out.push_back(c);
    } else {
      pendingSpace = true;
    }
  }
  return out;
}

bool isCreditText(std::u16string_view text) {
  static const Regex email(u"[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}", Regex::kIgnoreCase);
  static const Regex englishBy(
      u"\\b(sync|timing|correction|corrections|modify|modified|provided|converted|conversion|"
      u"subtitle|encode|encoded|edit|edited|rip|ripped)\\s+by\\b");
  static const Regex koreanBy(u"\\b(제작|수정|변환|싱크|제공|번역)\\s*by\\b");
  static const Regex label(
      u"^\\s*(자막|번역|제작|싱크|수정|변환|제공|sub|smi|srt|ass|subtitle|translat\\w*|encode\\w*|"
      u"sync|rip\\w*)\\s*[:：]",
      Regex::kIgnoreCase);

  const std::u16string normalized = normalizeCreditText(text);
  if (normalized.empty()) return false;
  const std::u16string lowered = lowerCase(trimView(text));
  if (email.contains(lowered)) return true;
  for (std::u16string_view phrase : kCreditPhrases)
    if (normalized.find(phrase) != std::u16string::npos) return true;
  if (englishBy.contains(normalized) || koreanBy.contains(normalized)) return true;
  if (label.contains(lowered)) return true;
  if (normalized.size() <= 40) {
    int count = 0;
    for (std::u16string_view keyword : kCreditKeywords)
      if (normalized.find(keyword) != std::u16string::npos) ++count;
    if (count >= 2) return true;
  }
  return false;
}

void removeCreditCues(CueList& cues) {
  size_t first = 0, end = 0;
  creditRunBounds(cues.size(), [&](size_t i) -> std::u16string_view { return cues[i].text; }, first, end);
  if (first == 0 && end == cues.size()) return;
  cues.erase(cues.begin() + end, cues.end());
  cues.erase(cues.begin(), cues.begin() + first);
}

}  // namespace tav
