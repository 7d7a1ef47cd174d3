// Goes across: video matching rests on platform and text, never on the readers.
#include "readers/cue.h"
#include "text/strings.h"
#include "platform/platform.h"
