// Windows entry point of the GUI-subsystem program (linked with -municode -mwindows).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "app/run.h"
#include "platform/win32_args.h"

// The command-line parameter is not used: the arguments come from GetCommandLineW, split
// the way the shell splits them, with the program path as element 0.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tav::platform::captureArguments();
  return tav::runProgram();
}
