# Helpers that give every Korvex target the same language level, warnings and include root.

set(KORVEX_SRC_ROOT ${CMAKE_SOURCE_DIR}/src)
set(KORVEX_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
# `cmake --install` puts the programs in <prefix>/bin and the content in <prefix>/share/korvex/content;
# the programs find it by this path from their own folder.
include(GNUInstallDirs)
set(KORVEX_INSTALL_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/korvex/content)
file(RELATIVE_PATH KORVEX_INSTALLED_CONTENT ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${KORVEX_INSTALL_CONTENT_DIR})

function(korvex_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${parent} ${CMAKE_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child ${children})
    set(dir ${CMAKE_SOURCE_DIR}/${parent}/${child})
    # KORVEX_SKIP_DIRS lets a developer configure around a folder that is mid-edit.
    if("${parent}/${child}" IN_LIST KORVEX_SKIP_DIRS)
      continue()
    endif()
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt AND NOT "${parent}/${child}" STREQUAL "src/platform")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

function(korvex_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 reports -Wrestrict on `"text" + std::string&&` once -O3 inlines the library's insert
  # (GCC bug 105329, fixed in g++ 13). It is only that false positive, so the diagnostic is off
  # for that compiler alone and every other warning stays an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KORVEX_SANITIZE)
    # float-cast-overflow is not part of g++'s "undefined" group: a decoder that casts an
    # out-of-range number must fail its tests here too.
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  endif()
  if(KORVEX_FUZZ)
    # Coverage for libFuzzer in every library; only the fuzz targets link the fuzzer's main.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# clang 14 cannot place libFuzzer's coverage counters for some coroutines ("Cannot represent a
# difference across sections", seen with coroutines taking a std::function), so sources that define
# coroutines are built without the fuzzer's coverage; the sanitizers still apply to them.
function(korvex_fuzz_skip_coroutines)
  foreach(source ${ARGN})
    file(STRINGS ${source} coroutine REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
    if(coroutine)
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# korvex_add_library(<name> [SOURCES files...] [DEPS targets...] [PRIVATE_DEPS targets...])
# Without SOURCES every .cpp of the calling folder (not recursive) is compiled.
function(korvex_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  if(KORVEX_FUZZ)
    korvex_fuzz_skip_coroutines(${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${KORVEX_SRC_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  korvex_target_defaults(${name})
  set_property(GLOBAL APPEND PROPERTY KORVEX_LIBRARIES ${name})
endfunction()

# korvex_add_test(<name> [SOURCES files...] DEPS targets... [LABELS label])
# Without SOURCES every .cpp of the calling folder is one test binary. LABELS "unit" marks tests that
# the sanitizer build runs; "integration" and "e2e" mark slower ones; "crash" the store's crash
# trials, which the sanitizer build runs with fewer trials. One label per test: the discovered
# tests keep only a single value.
function(korvex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} korvex_testing GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE KORVEX_CONTENT_DIR="${KORVEX_CONTENT_DIR}"
    KORVEX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  korvex_target_defaults(${name})
  include(GoogleTest)
  # Tests that need a display or a sound device arrange the SDL drivers themselves (and
  # scripts/test sets the offscreen and dummy drivers for the whole run).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}"
    ENVIRONMENT "KORVEX_CONTENT_DIR=${KORVEX_CONTENT_DIR}")
endfunction()

# korvex_add_bench(<name> [SOURCES files...] DEPS targets...)
function(korvex_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE KORVEX_CONTENT_DIR="${KORVEX_CONTENT_DIR}")
  korvex_target_defaults(${name})
endfunction()
