#include "markup/colour.h"

namespace tav {

std::u16string toAssColour(std::u16string_view) { return {}; }

}  // namespace tav
