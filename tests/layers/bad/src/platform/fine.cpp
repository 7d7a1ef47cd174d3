// The lowest folder includes only itself.
#include "platform/utf8.h"
