// The run trace: time-stamped UTF-16LE lines in "Tavrinel_debug.log" in the temporary
// folder, written only while TAVRINEL_DEBUG or BRELLIX_DEBUG is set. Main thread only.
#pragma once

#include <string>

namespace tav {

// Appends one line (message without line break). Does nothing when logging is off or the
// file cannot be written; never throws.
void debugLog(const std::u16string& message);

}  // namespace tav
