// Windows entry point of the GUI-subsystem program (linked with -municode -mwindows).
#include "app/run.h"
#include "platform/win32_args.h"

// The command-line parameter is not used: the arguments come from GetCommandLineW, split
// the way the shell splits them, with the program path as element 0. The signature is spelled
// without <windows.h> (only the platform layer includes it); on x86-64 WINAPI adds nothing.
// A command line that cannot be split counts as no arguments (the usage box).
extern "C" int wWinMain(struct HINSTANCE__*, struct HINSTANCE__*, wchar_t*, int) {
  return tav::runProgram(tav::platform::commandLineArguments().value_or(std::vector<std::u16string>{}));
}
