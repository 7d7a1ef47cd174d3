// Linux entry point.
#include "app/run.h"
#include "platform/posix_args.h"

int main(int argc, char** argv) {
  tav::platform::setArguments(argc, argv);
  return tav::runProgram();
}
