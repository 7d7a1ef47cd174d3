#include "readers/smi_reader.h"

namespace tav {

CueList readSmi(std::u16string_view) { return {}; }

}  // namespace tav
