// Goes up: readers may not see the program.
#include "app/run.h"
#include "text/strings.h"
