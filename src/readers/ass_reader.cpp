#include "readers/ass_reader.h"

namespace tav {

CueList readAss(std::u16string_view) { return {}; }

}  // namespace tav
