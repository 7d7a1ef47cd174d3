#include "writers/ass_writer.h"

namespace tav {

std::u16string renderAss(const CueList&, int32_t, int32_t, int32_t, const SmiStyleSheet&) { return {}; }

}  // namespace tav
