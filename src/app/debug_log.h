// The run trace: time-stamped UTF-16LE lines in "Tavrinel_debug.log" in the temporary
// folder, written only while TAVRINEL_DEBUG or BRELLIX_DEBUG is set. Main thread only.
#pragma once

#include <string>

#include "platform/platform.h"

namespace tav {

inline constexpr char16_t kDebugLogFileName[] = u"Tavrinel_debug.log";

// Appends one line (message without line break). Does nothing when logging is off, the
// temporary folder is unavailable or the file cannot be written; never throws.
void debugLog(const std::u16string& message);

// Whether TAVRINEL_DEBUG (or, when it is unset or empty, BRELLIX_DEBUG) is non-empty. The
// BRELLIX_ names are the program's earlier ones, kept for the settings of existing installs.
bool debugLogEnabled();

// One line as it goes into the file: "[YYYY-MM-DD hh:mm:ss] ", the message and CR LF. A line
// break inside the message is written as the two characters "\r" or "\n", so that one call
// stays one line.
std::u16string debugLogLine(const platform::LocalTime& time, std::u16string_view message);

}  // namespace tav
