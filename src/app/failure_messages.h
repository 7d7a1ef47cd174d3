// The user's words for every kind of failure, in one table: a failed input's summary line is
// its name and the message of its Error's kind.
#pragma once

#include <string>
#include <string_view>

#include "app/collector.h"
#include "platform/platform.h"
#include "platform/result.h"

namespace tav {

// The message shown for a failure of `kind` (one sentence in Korean, ending in a full stop).
// Every kind of writing an output (Create, Write, Move, NoFreeName, Lock, Truncate) is the
// one "saving failed" message; TempFolder concerns the run, never an input.
std::u16string_view failureMessage(ErrorKind kind);

// The Error of the exception being handled, for a file's one barrier (call it inside a catch
// block only): Unexpected, with the system's code for running out of memory when it was that.
// An exception is never reported as the failure of the step it happened in.
Error caughtError();

// Why a --collect run converts its files alone, for an election that said Alone (a path
// cannot travel through the queue) or failed (its Error's step and system reason).
std::u16string convertingAloneMessage(const Result<GatherOutcome>& gathered);

}  // namespace tav
