// The user's words for every kind of failure, in one table: a failed input's summary line is
// its name and the message of its Error's kind.
#pragma once

#include <string_view>

#include "platform/result.h"

namespace tav {

// The message shown for a failure of `kind` (one sentence in Korean, ending in a full stop).
// Every kind of writing an output (Create, Write, Move, NoFreeName, Lock, Truncate) is the
// one "saving failed" message; TempFolder concerns the run, never an input.
std::u16string_view failureMessage(ErrorKind kind);

}  // namespace tav
