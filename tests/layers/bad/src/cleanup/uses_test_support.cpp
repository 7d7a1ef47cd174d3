// The program never includes the tests' helpers.
#include "test_support/markup_helpers.h"
#include "readers/cue.h"
