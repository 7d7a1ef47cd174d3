#!/usr/bin/env bash
# Prepares a Debian machine for the Windows cross build and its tests, installing only what is
# missing:
#   - Debian packages: the mingw-w64 cross compiler (POSIX threads), Wine, Xvfb and the tools
#     for the message-box screenshot, the Nanum fonts (Hangul under Wine), GoogleTest's sources;
#   - PCRE2 from Debian's source package (apt-get source through a temporary deb-src entry),
#     cross-built as a static 16-bit library with JIT;
#   - uchardet (CMake) and CLD2 (its library's files compiled into a static library) from
#     Debian's source packages;
#   - GoogleTest cross-built from Debian's googletest sources.
# The libraries go to $TAVRINEL_WIN_DEPS (default build-windows-deps/ in the repository).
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

# uchardet and CLD2 from Debian's source packages too. Only the upstream tarball is used, so
# a mirror that lacks the Debian part of a package (as happens) does not stop the build.
fetch_upstream() {  # package, glob of its unpacked folder under $deps
  if ls -d "$deps"/$2 >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/tavrinel-src.sources
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$list" ] || continue
      sed -e '/^#/d' -e 's/^Types:.*/Types: deb-src/' "$f"
      echo
    done
  } | $sudo tee "$list" >/dev/null
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/tavrinel-src.list >/dev/null
  fi
  trap '$sudo rm -f "$list" /etc/apt/sources.list.d/tavrinel-src.list' EXIT
  "$repo/scripts/install-deps.sh" --update
  (cd "$deps" && apt-get source --download-only -qq "$1" >/dev/null 2>&1) || true
  $sudo rm -f "$list" /etc/apt/sources.list.d/tavrinel-src.list
  trap - EXIT
  local orig
  orig=$(ls "$deps"/"$1"_*.orig.tar.* 2>/dev/null | sort -V | tail -1)
  [ -n "$orig" ] || { echo "setup: no source of $1 can be fetched" >&2; exit 1; }
  tar -xf "$orig" -C "$deps"
}

if [ ! -f "$prefix/lib/libuchardet.a" ]; then
  fetch_upstream uchardet 'uchardet-[0-9]*/'
  uchardet_src=$(ls -d "$deps"/uchardet-[0-9]*/ | sort -V | tail -1)
  echo "setup: building uchardet from Debian's source package for mingw-w64"
  cmake -S "$uchardet_src" -B "$deps/uchardet-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_STATIC=ON -DBUILD_BINARY=OFF >/dev/null
  ninja -C "$deps/uchardet-build" -j2 install >/dev/null
fi

# CLD2 has no build system of its own: its library is the list of files of its
# internal/compile_libs.sh (the smaller tables, as Debian's libcld2), compiled here.
if [ ! -f "$prefix/lib/libcld2.a" ]; then
  fetch_upstream cld2 'CLD2Owners-cld2-*/'
  cld2_src=$(ls -d "$deps"/CLD2Owners-cld2-*/ | tail -1)
  echo "setup: building CLD2 from Debian's source package for mingw-w64"
  mkdir -p "$deps/cld2-build" "$prefix/lib" "$prefix/include/cld2/public" "$prefix/include/cld2/internal"
  objects=()
  for f in cldutil cldutil_shared compact_lang_det compact_lang_det_hint_code compact_lang_det_impl \
    debug fixunicodevalue generated_entities generated_language generated_ulscript getonescriptspan \
    lang_script offsetmap scoreonescriptspan tote utf8statetable cld_generated_cjk_uni_prop_80 \
    cld2_generated_cjk_compatible cld_generated_cjk_delta_bi_4 generated_distinct_bi_0 \
    cld2_generated_quadchrome_2 cld2_generated_deltaoctachrome cld2_generated_distinctoctachrome \
    cld_generated_score_quad_octa_2; do
    x86_64-w64-mingw32-g++-posix -O2 -w -c "$cld2_src/internal/$f.cc" -o "$deps/cld2-build/$f.o"
    objects+=("$deps/cld2-build/$f.o")
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libcld2.a" "${objects[@]}"
  cp "$cld2_src"/public/*.h "$prefix/include/cld2/public/"
  cp "$cld2_src"/internal/*.h "$prefix/include/cld2/internal/"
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
