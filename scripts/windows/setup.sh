#!/usr/bin/env bash
# Prepares a Debian machine for the Windows cross build and its tests, installing only what is
# missing:
#   - Debian packages: the mingw-w64 cross compiler (POSIX threads), Wine, Xvfb and the tools
#     for the message-box screenshot, the Nanum fonts (Hangul under Wine), GoogleTest's sources;
#   - PCRE2 from Debian's source package (apt-get source through a temporary deb-src entry),
#     cross-built as a static 16-bit library with JIT;
#   - GoogleTest cross-built from Debian's googletest sources.
# Both libraries go to $TAVRINEL_WIN_DEPS (default build-windows-deps/ in the repository).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
deps="${TAVRINEL_WIN_DEPS:-$repo/build-windows-deps}"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

"$repo/scripts/install-deps.sh" cmake ninja-build pkg-config python3 dpkg-dev \
  g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool imagemagick fonts-nanum googletest

mkdir -p "$deps"
prefix="$deps/prefix"

# PCRE2: the newest source Debian's configured suites offer (security updates included).
if [ ! -f "$prefix/lib/libpcre2-16.a" ]; then
  src_list=/etc/apt/sources.list.d/tavrinel-pcre2-src.sources
  if ! ls "$deps"/pcre2-[0-9]*/CMakeLists.txt >/dev/null 2>&1; then
    # A temporary deb-src twin of every package source the machine already uses (same
    # mirrors, suites and keys), so the source comes from where the packages come from.
    {
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
        sed -e '/^#/d' -e 's/^Types:.*/Types: deb-src/' "$f"
        echo
      done
    } | $sudo tee "$src_list" >/dev/null
    if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        $sudo tee /etc/apt/sources.list.d/tavrinel-pcre2-src.list >/dev/null
    fi
    trap '$sudo rm -f "$src_list" /etc/apt/sources.list.d/tavrinel-pcre2-src.list' EXIT
    "$repo/scripts/install-deps.sh" --update
    # The newest version first; a version whose source files the mirror lacks (as happens
    # for security updates) gives way to the next older one.
    got=""
    for version in $(apt-cache showsrc pcre2 | sed -n 's/^Version: //p' | sort -Vru); do
      if (cd "$deps" && apt-get source -qq "pcre2=$version" >/dev/null 2>&1); then
        got="$version"
        break
      fi
      echo "setup: the source of pcre2 $version cannot be fetched; trying an older version"
      rm -f "$deps"/pcre2_*
    done
    $sudo rm -f "$src_list" /etc/apt/sources.list.d/tavrinel-pcre2-src.list
    trap - EXIT
    [ -n "$got" ] || { echo "setup: no source of pcre2 can be fetched" >&2; exit 1; }
    echo "$got" > "$deps/pcre2-version"
  fi
  pcre_src=$(ls -d "$deps"/pcre2-[0-9]*/ | sort -V | tail -1)
  echo "setup: building PCRE2 from Debian's source package pcre2 $(cat "$deps/pcre2-version") for mingw-w64"
  cmake -S "$pcre_src" -B "$deps/pcre2-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
    -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_BUILD_PCRE2_32=OFF \
    -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
    -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF \
    -DPCRE2_SUPPORT_LIBREADLINE=OFF >/dev/null
  ninja -C "$deps/pcre2-build" -j2 install >/dev/null
fi

# GoogleTest for the cross-built unit tests, from Debian's sources.
if [ ! -f "$prefix/lib/libgtest.a" ]; then
  echo "setup: building GoogleTest for mingw-w64"
  cmake -S /usr/src/googletest -B "$deps/gtest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF \
    -Dgtest_disable_pthreads=OFF >/dev/null
  ninja -C "$deps/gtest-build" -j2 install >/dev/null
fi
echo "setup: ready ($prefix)"
