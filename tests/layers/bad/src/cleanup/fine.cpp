#include "readers/cue.h"
#include "text/strings.h"
