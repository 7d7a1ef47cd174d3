#include "cleanup/same_format.h"

namespace tav {

std::u16string cleanAssCredits(std::u16string_view document) { return std::u16string(document); }

}  // namespace tav
