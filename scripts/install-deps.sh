#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing else:
#   scripts/install-deps.sh               the build and the tests' packages
#   scripts/install-deps.sh --build       the build's packages only
#   scripts/install-deps.sh PACKAGE...    the named packages
#   scripts/install-deps.sh --update      refreshes the package lists even when nothing is
#                                         missing (for a caller that added a package source)
# A fresh machine runs its own updates at boot, so apt-get waits for the package manager's
# locks (up to TAVRINEL_APT_WAIT seconds, default 600) instead of failing. The package lists
# are refreshed only when something is to be installed.
set -euo pipefail
wait_seconds=${TAVRINEL_APT_WAIT:-600}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

apt_get() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@"
}

# DPkg::Lock::Timeout covers dpkg's locks; the lists lock of `apt-get update` is not waited
# for, so a refresh that finds it taken is tried again until the time is up.
update_lists() {
  local deadline=$(( $(date +%s) + wait_seconds )) out said=""
  until out=$(apt_get update -qq 2>&1); do
    if ! grep -q "Could not get lock" <<<"$out" || [ "$(date +%s)" -ge "$deadline" ]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    [ -n "$said" ] || echo "install-deps: waiting for another package manager to finish" >&2
    said=1
    sleep 5
  done
}

if [ "${1:-}" = --update ]; then
  update_lists
  exit 0
fi
build_packages=(cmake ninja-build g++ pkg-config libpcre2-dev libuchardet-dev libcld2-dev libgtest-dev)
packages=("$@")
[ "${1:-}" != --build ] || packages=("${build_packages[@]}")
# ffmpeg: the WebVTT read-back and the libass renders of the whole-program tests; chromium: how
# a browser shows the WebVTT output; strace and the FAT/exFAT tools: the kill-at-every-step
# saves on those file systems.
[ $# -gt 0 ] || packages=("${build_packages[@]}" python3 ffmpeg chromium strace dosfstools fusefat exfatprogs
  exfat-fuse)
# What the package, file-manager action and dialog tests run (none of them may skip in CI):
# cpack's dependency scan, lintian, the desktop-file validator, the MIME queries (gio,
# xdg-mime, the MIME database), a virtual display with zenity, and the screenshot and window
# size tools.
[ $# -gt 0 ] || packages+=(dpkg-dev lintian desktop-file-utils libglib2.0-bin xdg-utils shared-mime-info xvfb
  zenity imagemagick x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
echo "install-deps: installing ${missing[*]}"
update_lists
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
