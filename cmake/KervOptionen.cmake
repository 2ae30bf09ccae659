# Compiler settings shared by every target of the project.

find_program(KERV_CCACHE ccache)
if(KERV_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KERV_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# The test build stays free of warnings: one that slips in fails it.
option(KERV_WERROR "Treat compiler warnings as errors" OFF)
if(KERV_WERROR)
  add_compile_options(-Werror)
endif()

if(KERV_TSAN AND KERV_SANITIZE)
  message(FATAL_ERROR "KERV_TSAN and KERV_SANITIZE exclude each other")
endif()
if(KERV_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(KERV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The threaded tests (label "maschine") run again under ThreadSanitizer; this target builds just
# them and what they link, so that the ThreadSanitizer build compiles no more.
if(KERV_TESTS)
  add_custom_target(tests_maschine)
endif()

# Every test runs in the build directory and names the sources, its data and the folder for its
# screenshots relative to it: the tests' compile lines then carry no path of one checkout, so the
# compiler cache serves them in every clone.
function(kerv_test_pfade ziel)
  file(RELATIVE_PATH quellen ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  if(quellen STREQUAL "")
    set(quellen ".")
  endif()
  target_compile_definitions(${ziel} PRIVATE KERV_QUELLEN="${quellen}"
    KERV_TESTDATEN="${quellen}/tests/daten" KERV_BILDER="bilder")
endfunction()

# kerv_vorkompiliert(ziel HEADERS ...)
# A library whose files each parse the same large headers (Qt's widgets, the standard library)
# parses them once, in a precompiled header of its own.
function(kerv_vorkompiliert ziel)
  cmake_parse_arguments(V "" "" "HEADERS" ${ARGN})
  target_precompile_headers(${ziel} PRIVATE ${V_HEADERS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without its time stamp the header can be kept by ccache (with sloppiness pch_defines,time_macros).
    target_compile_options(${ziel} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# The standard headers most files of the core, the platform layer and the tools include: they
# take about half of such a file's compile time when parsed anew for each.
set(KERV_STANDARDKOEPFE <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <filesystem>
  <functional> <memory> <optional> <span> <string> <string_view> <system_error> <utility> <vector>)

# kerv_test_vorkompiliert(name LIBS ... HEADERS ...)
# A library that only carries a precompiled header for test programs to reuse: compiled with
# what a test program is compiled with (its folder's options, the libraries' flags, the test
# paths), since the compiler refuses a precompiled header whose options differ.
function(kerv_test_vorkompiliert name)
  cmake_parse_arguments(V "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/tests/testhilfe/Vorkompiliert.cpp)
  target_link_libraries(${name} PRIVATE ${V_LIBS} kerv_testhilfe GTest::gtest GTest::gmock)
  kerv_test_pfade(${name})
  kerv_vorkompiliert(${name} HEADERS ${V_HEADERS})
endfunction()

# kerv_test(name SOURCES ... LIBS ... [LABELS ...] [GUI])
# One executable per tested unit; GUI tests run on the offscreen platform. A test with the label
# "maschine" joins tests_maschine.
function(kerv_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # A test with a main of its own among its sources keeps it; the shared main is only linked in
  # where none is defined.
  target_link_libraries(${name} PRIVATE ${T_LIBS} kerv_testhilfe GTest::gtest GTest::gmock
                        kerv_testmain)
  kerv_test_pfade(${name})
  # The files of a test program are compiled together, up to eight in one unit: they parse the
  # same headers of the code under test and instantiate the same templates, which at -O0 is
  # most of their cost. Helpers a file keeps to itself (unnamed namespace, static) therefore
  # need names no other file of its program uses.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                        UNITY_BUILD_BATCH_SIZE 8)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # GoogleTest, GoogleMock and the standard headers are parsed once per build, not once per test
  # file: the test programs reuse one precompiled header, the GUI tests of a folder that sets
  # KERV_TEST_VORKOMPILIERT_GUI one with Qt beside it. A test over Qt's libraries is compiled
  # position-independent, as Qt demands, and cannot take the plain one.
  if(T_GUI)
    if(KERV_TEST_VORKOMPILIERT_GUI)
      target_precompile_headers(${name} REUSE_FROM ${KERV_TEST_VORKOMPILIERT_GUI})
    endif()
  elseif(TARGET kerv_test_vorkompiliert AND NOT "${T_LIBS}" MATCHES "Qt6::|Fendra|oberflaeche")
    target_precompile_headers(${name} REUSE_FROM kerv_test_vorkompiliert)
  endif()
  set(labels ${T_LABELS})
  if("maschine" IN_LIST labels)
    add_dependencies(tests_maschine ${name})
  endif()
  if(T_GUI)
    list(APPEND labels gui)
    # Qt loads fonts and platform libraries whose own leaks are suppressed.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
  endif()
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# Fuzz targets of the readers of outside input. With KERV_FUZZ (clang, together with
# KERV_SANITIZE) the libraries of src/plattform and src/kern, where every reader lives, get
# coverage feedback (kerv_fuzz_rueckmeldung() in their folders) and each reader its libFuzzer
# program; the tests and the user interface in the same build are compiled as without it.
# `fuzz_ziele` builds the fuzz programs. The test script's build serves them, e.g.:
#   CXX=clang++ cmake -S . -B build/clang -G Ninja -DKERV_SANITIZE=ON -DKERV_FUZZ=ON
#   cmake --build build/clang --target fuzz_ziele
#   build/clang/bin/makro_fuzz -max_total_time=300 <scratch dir> tests/daten/fuzz/makro_fuzz
option(KERV_FUZZ "Build the libFuzzer targets of the readers (clang only)" OFF)
if(KERV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KERV_FUZZ needs clang: configure with CXX=clang++")
  endif()
  add_custom_target(fuzz_ziele)
endif()
macro(kerv_fuzz_rueckmeldung)
  if(KERV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endmacro()

# kerv_fuzz(name SOURCES ... LIBS ...)
# The sources define LLVMFuzzerTestOneInput. Every build gets <name>_korpus, a test that replays
# each file of tests/daten/fuzz/<name> (the regression corpus: reproducers and seeds) through
# it: with KERV_FUZZ through the libFuzzer program <name>, otherwise through a replay program of
# its own.
function(kerv_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(korpus ${PROJECT_SOURCE_DIR}/tests/daten/fuzz/${name})
  if(KERV_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_ziele ${name})
    # The libFuzzer program replays the corpus itself: the target's sources are compiled once.
    add_test(NAME ${name}_korpus COMMAND bash ${PROJECT_SOURCE_DIR}/tests/fuzz/korpus_wiederholung.sh
             $<TARGET_FILE:${name}> ${korpus})
  else()
    add_executable(${name}_korpus ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/KorpusWiederholung.cpp)
    target_link_libraries(${name}_korpus PRIVATE ${F_LIBS} kerv_testhilfe)
    target_include_directories(${name}_korpus PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${name}_korpus COMMAND ${name}_korpus ${korpus})
  endif()
  set_tests_properties(${name}_korpus PROPERTIES LABELS "kern;korpus")
endfunction()
