#!/bin/sh
# Creates the Wine prefix the Windows tests share ($WINEPREFIX), once:
#   - a plain 64-bit prefix, without the Mono and Gecko installers;
#   - font links that let the message-box font (Tahoma and the shell dialog fonts) fall back to
#     NanumGothic, so that Hangul shows in the summary box instead of empty boxes;
#   - the prefix's temporary folder, as a Unix path, in $WINEPREFIX/tavrinel-temp.
set -eu
: "${WINEPREFIX:?WINEPREFIX must be set}"
wine="${TAVRINEL_WINE:-wine}"
stamp="$WINEPREFIX/tavrinel-temp"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Keeps the prefix's wineserver running between the tests (a cold start costs seconds per
# run); it ends by itself 30 s after its last client. Its output must not hold CTest's pipes.
# A server already running without -p is replaced (no test runs at this point).
keep_server() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  setsid -f wineserver -p30 </dev/null >/dev/null 2>&1 || true
  # The first program also starts Wine's system processes, which live as long as the server:
  # started here, they hold no test's output open.
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
}
if [ -s "$stamp" ] && [ -d "$(cat "$stamp")" ]; then
  keep_server
  echo "wine prefix ready: $WINEPREFIX"
  exit 0
fi
mkdir -p "$WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || true
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Microsoft Sans Serif"; do
  "$wine" reg add "$key" /v "$face" /t REG_MULTI_SZ /d 'NanumGothic.ttf,NanumGothic' /f >/dev/null 2>&1
done
temp_win=$("$wine" cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
temp_unix=$(winepath -u "$temp_win" 2>/dev/null || true)
wineserver -w
mkdir -p "$temp_unix"
printf '%s\n' "${temp_unix%/}" > "$stamp"
keep_server
echo "wine prefix created: $WINEPREFIX (temporary folder $temp_win)"
