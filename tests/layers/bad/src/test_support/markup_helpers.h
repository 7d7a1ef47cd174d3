// A test helper of the markup tests.
#pragma once
#include "markup/style_state.h"
#include "text/strings.h"
