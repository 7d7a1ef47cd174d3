#include "markup/colour.h"
#include "readers/cue.h"
#include "text/strings.h"
