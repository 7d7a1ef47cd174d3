#include "app/collector.h"

namespace tav {

GatherOutcome gatherInputs(std::vector<std::filesystem::path>&) { return GatherOutcome::Alone; }

}  // namespace tav
