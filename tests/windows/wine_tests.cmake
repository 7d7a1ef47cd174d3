# Tests of the cross-built Windows program, run under Wine (included by CMakeLists.txt when
# cross-compiling). All of them share one Wine prefix; since named mutexes are shared by
# every process of the prefix, runs of tavrinel.exe never overlap (RESOURCE_LOCK).
set(TAVRINEL_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix for the Windows tests")
set(WINE_TEST_ENV
  "WINEPREFIX=${TAVRINEL_WINEPREFIX}"
  "WINEDEBUG=-all"
  "WINEDLLOVERRIDES=mscoree,mshtml="
  "LC_ALL=C.UTF-8"
  "TAVRINEL_WINE=${CMAKE_CROSSCOMPILING_EMULATOR}")
# Without a display a message box returns at once; only the screenshot test sets one.
set(WINE_TEST_ENV_CHANGES "DISPLAY=unset:" "WAYLAND_DISPLAY=unset:" "TAVRINEL_DEBUG=unset:"
  "BRELLIX_DEBUG=unset:" "TAVRINEL_THREADS=unset:" "BRELLIX_THREADS=unset:")
set(WINDOWS_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/windows)

add_test(NAME windows.wineprefix COMMAND sh ${WINDOWS_TEST_DIR}/wineprefix.sh)
set_tests_properties(windows.wineprefix PROPERTIES FIXTURES_SETUP wine RESOURCE_LOCK wine_session
  ENVIRONMENT "${WINE_TEST_ENV}" ENVIRONMENT_MODIFICATION "${WINE_TEST_ENV_CHANGES}")

set(WINE_TESTS unit)

# The whole-program fixture folders of tests/e2e, compared file by file.
file(GLOB E2E_CASES LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/cases/*)
foreach(case IN LISTS E2E_CASES)
  if(IS_DIRECTORY ${case})
    get_filename_component(name ${case} NAME)
    add_test(NAME windows.e2e.${name}
      COMMAND ${PYTHON3} ${WINDOWS_TEST_DIR}/run_case_wine.py $<TARGET_FILE:tavrinel> ${case})
    # Exit code 77: a case of the Linux command line only ("linux-only" in its folder).
    set_tests_properties(windows.e2e.${name} PROPERTIES SKIP_RETURN_CODE 77)
    list(APPEND WINE_TESTS windows.e2e.${name})
  endif()
endforeach()

# Scripts taking the program's path: deep folders, context menu, collector, summary box.
file(GLOB WINDOWS_SCRIPTS CONFIGURE_DEPENDS ${WINDOWS_TEST_DIR}/test_*.py)
foreach(script IN LISTS WINDOWS_SCRIPTS)
  get_filename_component(name ${script} NAME_WE)
  string(REGEX REPLACE "^test_" "" name ${name})
  add_test(NAME windows.${name} COMMAND ${PYTHON3} ${script} $<TARGET_FILE:tavrinel>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  list(APPEND WINE_TESTS windows.${name})
  # Exit code 77: a tool the test needs is missing here (Xvfb for the screenshot, say); CTest
  # reports the test as skipped.
  set_tests_properties(windows.${name} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()

set_tests_properties(${WINE_TESTS} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_session
  TIMEOUT 300 ENVIRONMENT "${WINE_TEST_ENV}" ENVIRONMENT_MODIFICATION "${WINE_TEST_ENV_CHANGES}")

# Helper of the context-menu test: resolves a verb's label as the shell does.
add_executable(load_indirect_string ${WINDOWS_TEST_DIR}/load_indirect_string.cpp)
target_link_libraries(load_indirect_string PRIVATE shlwapi)
