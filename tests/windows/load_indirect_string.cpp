// Test helper: resolves an indirect string ("@C:\path\program.exe,-101") the way the shell
// resolves a context-menu verb's MUIVerb, and prints it as UTF-8. Exit code 1 on failure.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>

#include <cstdio>
#include <string>

int main() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count != 2) return 2;
  wchar_t text[512];
  if (FAILED(SHLoadIndirectString(args[1], text, 512, nullptr))) return 1;
  char utf8[2048];
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  if (n <= 0) return 1;
  std::fwrite(utf8, 1, size_t(n - 1), stdout);
  LocalFree(args);
  return 0;
}
