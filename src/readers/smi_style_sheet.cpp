#include "readers/smi_style_sheet.h"

namespace tav {

SmiStyleSheet parseSmiStyleSheet(std::u16string_view) { return {}; }

}  // namespace tav
