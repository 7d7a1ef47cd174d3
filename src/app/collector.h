// The collector election between processes started for one selection: one process gathers
// every sibling's paths and converts them all; the others hand theirs over and exit.
// Main thread only, before any worker exists.
#pragma once

#include <filesystem>
#include <vector>

namespace tav {

enum class GatherOutcome {
  HandedOver,  // another process collects our paths; exit 0 at once
  Collected,   // we are the collector; `inputs` now holds the whole selection
  Alone,       // no election possible; `inputs` unchanged
};

GatherOutcome gatherInputs(std::vector<std::filesystem::path>& inputs);

}  // namespace tav
