#include "platform/charset.h"
#include "text/strings.h"
