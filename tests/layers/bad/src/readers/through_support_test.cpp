// A test sees through a helper: the helper's markup include is the readers test's own.
#include "test_support/markup_helpers.h"
#include "readers/cue.h"
