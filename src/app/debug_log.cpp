#include "app/debug_log.h"

#include <new>

#include <cstdio>

#include "app/temp_files.h"
#include "text/strings.h"

namespace tav {

bool debugLogEnabled() {
  return platform::environmentVariable("TAVRINEL_DEBUG") || platform::environmentVariable("BRELLIX_DEBUG");
}

std::u16string debugLogLine(const platform::LocalTime& time, std::u16string_view message) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%04d-%02d-%02d %02d:%02d:%02d] ", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  std::u16string line = widen(stamp);
  line.reserve(line.size() + message.size() + 2);
  for (char16_t c : message) {
    if (c == u'\n') line += u"\\n";
    else if (c == u'\r') line += u"\\r";
    else line.push_back(c);
  }
  line += u"\r\n";
  return line;
}

void debugLog(const std::u16string& message) {
  try {
    if (!debugLogEnabled()) return;
    const std::filesystem::path file = tempFilePath(kDebugLogFileName);
    if (file.empty()) return;
    platform::OutputFile out;
    if (!out.openForAppend(file)) return;
    const std::string bytes = utf16LeBytes(debugLogLine(platform::localTime(), message));
    // One append-mode write per line: lines of concurrent processes never overwrite each other.
    // A failed write is no concern of the run.
    (void)out.write(bytes.data(), bytes.size());
  } catch (const std::bad_alloc&) {
    // Tracing must never change the run; memory for the line is all that can run out here.
  }
}

}  // namespace tav
