// Windows only: captures the command line for argumentVector().
#pragma once

namespace tav::platform {
// Splits GetCommandLineW() with CommandLineToArgvW and keeps the result (element 0 the
// program path); when the split fails, argumentVector() reports that no vector exists.
// Main thread only, before runProgram().
void captureArguments();
}
