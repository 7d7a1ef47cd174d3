// A StyleState from its fields in one call, for the markup and writer tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "markup/style_state.h"

namespace tav::test {

inline StyleState state(std::u16string colour, bool bold = false, bool italic = false, bool underline = false,
                        bool strikeOut = false, int32_t size = 0) {
  return StyleState{std::move(colour), bold, italic, underline, strikeOut, size};
}

}  // namespace tav::test
