// Linux entry point.
#include "app/run.h"
#include "platform/posix_args.h"

// Passes the arguments to runProgram and exits with its status.
int main(int argc, char** argv) { return tav::runProgram(tav::platform::argumentsFromMain(argc, argv)); }
