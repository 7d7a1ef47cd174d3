# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX thread model, so that
# std::thread and std::mutex are available).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTAVRINEL_WIN_DEPS=<prefix> ...
# TAVRINEL_WIN_DEPS is the prefix where scripts/windows/setup.sh installed the cross-built
# PCRE2, uchardet, CLD2 and GoogleTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVRINEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVRINEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVRINEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRINEL_MINGW_TRIPLE}-windres)

# Pass the dependency prefix on to try_compile projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVRINEL_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVRINEL_MINGW_TRIPLE})
if(TAVRINEL_WIN_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TAVRINEL_WIN_DEPS})
  # pkg-config must see only the cross-built libraries, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} ${TAVRINEL_WIN_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests of the cross build run through Wine.
find_program(TAVRINEL_WINE NAMES wine wine64)
if(TAVRINEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVRINEL_WINE})
endif()
