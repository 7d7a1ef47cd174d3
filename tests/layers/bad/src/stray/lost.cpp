// A folder the map does not name.
#include "text/strings.h"
