#include "app/run.h"

#include <algorithm>

#include "app/collector.h"
#include "app/debug_log.h"
#include "app/worker_pool.h"
#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

namespace {
constexpr char16_t kTitle[] = u"Tavrinel";
constexpr char16_t kSummaryTitle[] = u"Tavrinel 변환 결과";
constexpr char16_t kUsage[] =
    u"사용법:\n파일 탐색기에서 .smi/.srt/.ass 파일을 선택하고 Tavrinel 메뉴에서 변환하세요.";
}  // namespace

TargetFormat parseTargetOption(std::u16string_view argument, bool& recognised) {
  static constexpr struct {
    std::u16string_view spelling;
    TargetFormat target;
  } kOptions[] = {
      {u"/to:smi", TargetFormat::Smi}, {u"--to=smi", TargetFormat::Smi}, {u"-to:smi", TargetFormat::Smi},
      {u"/to:srt", TargetFormat::Srt}, {u"--to=srt", TargetFormat::Srt}, {u"-to:srt", TargetFormat::Srt},
      {u"/to:ass", TargetFormat::Ass}, {u"--to=ass", TargetFormat::Ass}, {u"-to:ass", TargetFormat::Ass},
  };
  const std::u16string lowered = lowerCase(argument);
  for (const auto& option : kOptions) {
    if (lowered == option.spelling) {
      recognised = true;
      return option.target;
    }
  }
  recognised = false;
  return TargetFormat::Srt;
}

bool isSilentOption(std::u16string_view argument) {
  const std::u16string lowered = lowerCase(argument);
  return lowered == u"/silent" || lowered == u"-silent" || lowered == u"--silent";
}

std::u16string extensionOf(const std::filesystem::path& path) {
  return platform::pathText(path.extension());
}

std::u16string joinLines(const std::vector<std::u16string>& lines) {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out.push_back(u'\n');
    out += lines[i];
  }
  return out;
}

std::u16string summaryText(int32_t successCount, const std::vector<std::u16string>& failureLines,
                           int32_t skippedCount) {
  std::u16string text;
  if (successCount > 0) text += u"성공: " + toDecimal(successCount) + u"개";
  if (!failureLines.empty()) {
    if (!text.empty()) text += u"\n";
    text += u"실패: " + toDecimal(int64_t(failureLines.size())) + u"개\n\n" + joinLines(failureLines);
  }
  if (skippedCount > 0) text += u"\n건너뜀(자막 아님): " + toDecimal(skippedCount) + u"개";
  return text;
}

int runProgram() {
  std::vector<std::u16string> args;
  const bool haveArgs = platform::argumentVector(args);
  debugLog(u"launch argc=" + toDecimal(haveArgs ? int64_t(args.size()) : 0));
  if (!haveArgs || args.size() <= 1) {
    platform::showMessage(kUsage, kTitle, platform::MessageIcon::Information);
    return 0;
  }

  TargetFormat target = TargetFormat::Srt;
  bool silent = false;
  InputList inputs;
  int32_t skippedCount = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    debugLog(u"arg=" + arg);
    if (isSilentOption(arg)) {
      silent = true;
      continue;
    }
    bool recognised = false;
    const TargetFormat parsed = parseTargetOption(arg, recognised);
    if (recognised) {
      target = parsed;
      continue;
    }
    std::filesystem::path path = platform::pathFromText(arg);
    if (isSubtitleExtension(extensionOf(path))) inputs.push_back(std::move(path));
    else ++skippedCount;
  }
  if (inputs.empty()) {
    debugLog(u"inputFiles=0");
    return 0;
  }

  switch (gatherInputs(inputs)) {
    case GatherOutcome::HandedOver: return 0;
    case GatherOutcome::Collected:
      if (inputs.empty()) return 0;
      break;
    case GatherOutcome::Alone: break;
  }
  debugLog(u"inputFiles=" + toDecimal(int64_t(inputs.size())));

  const DirectoryPlan plan = buildDirectoryPlan(inputs);
  RunTotals totals;
  convertAll(inputs, target, plan, totals);

  // std::u16string compares code units as unsigned values, a prefix first.
  std::sort(totals.failureLines.begin(), totals.failureLines.end());
  const int32_t successes = totals.successCount.load();
  const size_t failures = totals.failureLines.size();
  debugLog(u"result success=" + toDecimal(successes) + u" fail=" + toDecimal(int64_t(failures)));

  if (!silent) {
    platform::showMessage(summaryText(successes, totals.failureLines, skippedCount), kSummaryTitle,
                          failures > 0 ? platform::MessageIcon::Warning : platform::MessageIcon::Information);
  }
  return failures > 0 ? 1 : 0;
}

}  // namespace tav
