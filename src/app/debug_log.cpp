#include "app/debug_log.h"

namespace tav {

void debugLog(const std::u16string&) {}

}  // namespace tav
