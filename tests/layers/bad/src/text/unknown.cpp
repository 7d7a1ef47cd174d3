// A folder that does not exist.
#include "nowhere/thing.h"
#include "platform/platform.h"
