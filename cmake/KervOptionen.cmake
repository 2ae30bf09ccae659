# Compiler settings shared by every target of the project.

find_program(KERV_CCACHE ccache)
if(KERV_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KERV_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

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

# kerv_test(name SOURCES ... LIBS ... [LABELS ...] [GUI])
# One executable per tested unit; GUI tests run on the offscreen platform.
function(kerv_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # A test with a main of its own among its sources keeps it; the shared main is only linked in
  # where none is defined.
  target_link_libraries(${name} PRIVATE ${T_LIBS} kerv_testhilfe GTest::gtest GTest::gmock
                        kerv_testmain)
  target_compile_definitions(${name} PRIVATE
    KERV_QUELLEN="${PROJECT_SOURCE_DIR}" KERV_TESTDATEN="${PROJECT_SOURCE_DIR}/tests/daten")
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${T_LABELS})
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
