// Linux only: main()'s arguments as the program's argument vector.
#pragma once

#include <string>
#include <vector>

namespace tav::platform {
// argv[0..argc) as UTF-16 text, element 0 the program path.
std::vector<std::u16string> argumentsFromMain(int argc, char** argv);
}
