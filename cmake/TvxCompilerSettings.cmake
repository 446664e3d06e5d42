# Compiler settings shared by every target of the project.
if(NOT CMAKE_CXX_STANDARD)
  set(CMAKE_CXX_STANDARD 20)
endif()
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(TVX_IS_TOP_LEVEL AND NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# ccache caches translation units that use a precompiled header only when
# told that the header's macro definitions and time stamps may be ignored.
find_program(TVX_CCACHE ccache)
if(TVX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(TVX_CCACHE_LAUNCHER env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    ${TVX_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${TVX_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TVX_CCACHE_LAUNCHER})
endif()

# Executables are linked with LLVM's linker where the compiler takes it: it
# links a test executable in about a fifth of the CPU time GNU ld takes.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TVX_LINKER_LLD)
if(TVX_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Sanitized builds (clang only): every target is built with the address and
# undefined-behaviour sanitizers; any report ends the program.
# TVX_BUILD_FUZZERS adds coverage-guided fuzzing on top.
option(TVX_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer (needs clang)" OFF)
if(TVX_SANITIZE OR TVX_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "Sanitized and fuzz builds need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(TVX_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${TVX_SANITIZERS})
  add_link_options(${TVX_SANITIZERS})
endif()
if(TVX_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Objects carry line tables only in the default build type: enough for
# backtraces and sanitizer reports, at a fraction of full debug information's
# compile time.
set(TVX_DEBUG_INFO "$<$<CONFIG:RelWithDebInfo>:-g1>")

# tvx_set_target_options(<target>): warnings and source paths relative to the
# project root in __FILE__, so log records name "tvx/core/src/...". ccache
# with a base_dir hands the compiler source paths relative to the build
# folder, so that form is mapped too.
function(tvx_set_target_options target)
  file(RELATIVE_PATH source_from_build "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
  string(REGEX REPLACE "/$" "" source_from_build "${source_from_build}")
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/="
    "-fmacro-prefix-map=${source_from_build}/="
    ${TVX_DEBUG_INFO})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# tvx_add_precompiled_header_target(<target>): an object library of one empty
# source that only builds its precompiled header for other targets to reuse.
function(tvx_add_precompiled_header_target target)
  set(source "${PROJECT_BINARY_DIR}/${target}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "")
  endif()
  add_library(${target} OBJECT "${source}")
  tvx_set_target_options(${target})
endfunction()

# tvx_library_precompiled_header(): the one precompiled header every library
# reuses, built once: the standard library and the light headers that most
# sources include (Boost's date-time types without their I/O, UUIDs, fmt's
# core). A compiler loads the whole header for every source, so it holds
# nothing that only a few sources need: with spdlog and Boost's date-time I/O
# in it, loading it cost more than most sources save by it. Its target links
# the libraries' public dependencies, so the macro definitions it is compiled
# with are theirs.
function(tvx_library_precompiled_header)
  if(TARGET tvx_library_pch)
    return()
  endif()
  tvx_add_precompiled_header_target(tvx_library_pch)
  target_link_libraries(tvx_library_pch PRIVATE Boost::headers Boost::date_time fmt::fmt spdlog::spdlog
    Threads::Threads)
  target_precompile_headers(tvx_library_pch PRIVATE
    <algorithm> <array> <atomic> <bit> <cassert> <cctype> <cerrno> <cfloat> <chrono> <climits> <clocale>
    <cmath> <compare> <complex> <concepts> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <ctime>
    <cwchar> <cwctype> <deque> <exception> <functional> <initializer_list> <iomanip> <ios> <iosfwd>
    <iostream> <istream> <iterator> <limits> <locale> <map> <memory> <mutex> <new> <numbers> <optional>
    <ostream> <ratio> <sstream> <stdexcept> <streambuf> <string> <string_view> <system_error> <tuple>
    <type_traits> <typeinfo> <unordered_map> <utility> <variant> <vector>
    <boost/date_time/posix_time/posix_time_types.hpp>
    <boost/uuid/uuid.hpp>
    <fmt/core.h>)
endfunction()

# Library sources are compiled in batches (unity builds) too: most of a
# library source's compile time is loading the precompiled header and
# instantiating the same templates again, which a batch pays once. An edit
# recompiles its batch; batches of 16 compile in four fifths of the time two
# batches of 8 take. Names at namespace scope
# (anonymous namespaces, static functions, constants, aliases) must differ
# between the sources of a library, and no source opens a namespace with
# `using namespace` outside a function.
option(TVX_UNITY_LIBRARIES "Compile library sources in batches (unity builds)" ON)
set(TVX_UNITY_LIBRARY_BATCH_SIZE 16 CACHE STRING "Library sources per unity batch")

# tvx_add_library(<target> <folder> [OWN_PRECOMPILED_HEADER]): a static library
# of every source under <folder>/src with its public headers in
# <folder>/include. With OWN_PRECOMPILED_HEADER the caller gives it a header
# of its own (one built with other definitions, such as the toolkit's) in
# place of the shared one.
function(tvx_add_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OWN_PRECOMPILED_HEADER" "" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/src/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC
    "$<BUILD_INTERFACE:${folder}/include>")
  tvx_set_target_options(${target})
  if(NOT arg_OWN_PRECOMPILED_HEADER)
    tvx_library_precompiled_header()
    target_precompile_headers(${target} REUSE_FROM tvx_library_pch)
  endif()
  if(TVX_UNITY_LIBRARIES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${TVX_UNITY_LIBRARY_BATCH_SIZE})
  endif()
endfunction()

# Tests are optimised for debugging in the default build type: with GCC that
# compiles as fast as no optimisation at all, and runs nearly as fast as -O1
# (unoptimised tests would slow the libraries too: the linker keeps the
# tests' copies of the inline functions both use); clang reads it as -O1.
# GCC 12 reports
# out-of-bounds copies inside std::string's own appends once they are inlined
# into test bodies that build long texts, and over-reads in the inline-storage
# moves of Boost's small_vector; those reports are false. The benchmarks,
# which build such texts too, are spared them as well.
set(TVX_GCC_FALSE_REPORTS "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
set(TVX_TEST_OPTIONS "$<$<CONFIG:RelWithDebInfo>:-Og>" ${TVX_GCC_FALSE_REPORTS})

# tvx_test_precompiled_header(): the one precompiled header every test
# executable reuses (GoogleTest, the standard library, Boost's date-time
# types and how GoogleTest prints them), built once. Its target links what
# the tests link, so the macro definitions and options it is compiled with
# are theirs. Like the libraries' header it leaves out Boost's date-time I/O
# (streaming, formatting, parsing): loading that in every test source cost
# more than the few tests that use it save; they include it themselves.
function(tvx_test_precompiled_header)
  if(TARGET tvx_test_pch)
    return()
  endif()
  tvx_add_precompiled_header_target(tvx_test_pch)
  target_link_libraries(tvx_test_pch PRIVATE tvx_core tvx_testing GTest::gtest)
  target_compile_options(tvx_test_pch PRIVATE ${TVX_TEST_OPTIONS})
  target_precompile_headers(tvx_test_pch PRIVATE
    <algorithm> <array> <cstdint> <map> <memory> <optional> <set> <sstream> <string> <string_view>
    <unordered_map> <utility> <variant> <vector>
    <boost/date_time/posix_time/posix_time_types.hpp>
    <fmt/core.h>
    <gtest/gtest.h>
    <tvx/testing/date_time_printers.hpp>)
endfunction()

# Test sources are compiled in batches (unity builds): every test source pays
# for loading the precompiled header, parsing the model's headers and
# instantiating GoogleTest's and the model's templates, which a batch pays
# once: a batch of 48 compiles in about half the time of four batches of 12.
# The price: an edit recompiles its whole batch (about a minute, longer for
# the program's batches, which read the toolkit's headers).
# Sources of one batch share one translation unit, so names at namespace scope
# (anonymous namespaces included) must differ between the test sources of a
# target: shared helpers live in tvx/testing, file-local ones say what they are.
option(TVX_UNITY_TESTS "Compile test sources in batches (unity builds)" ON)
set(TVX_UNITY_TEST_BATCH_SIZE 48 CACHE STRING "Test sources per unity batch")

# The headers of a precompiled header for tests built with the toolkit's
# definitions: what every such test source reads.
set(TVX_WINDOW_TEST_PRECOMPILED_HEADERS
  <memory> <optional> <string> <string_view> <vector>
  <boost/date_time/posix_time/posix_time_types.hpp>
  <fmt/core.h>
  <gtest/gtest.h>
  <tvx/testing/date_time_printers.hpp>
  <cairo.h>
  <wx/wx.h>)

# tvx_add_test_executable(<target> <folder> <libraries...>): one GoogleTest
# executable of every source under <folder>/tests, none when there is none.
function(tvx_add_test_executable target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/tests/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} tvx_testing GTest::gmock tvx_testing_main)
  target_include_directories(${target} PRIVATE "${folder}/tests")
  tvx_set_target_options(${target})
  target_compile_options(${target} PRIVATE ${TVX_TEST_OPTIONS})
  # Window tests are built with the toolkit's definitions, which the shared
  # header was not: they get a header of their own, or reuse the one that
  # TVX_TEST_PRECOMPILED_HEADER_FROM names (a folder whose test executables
  # share one, built once for them all).
  if(TVX_TEST_PRECOMPILED_HEADER_FROM)
    target_precompile_headers(${target} REUSE_FROM ${TVX_TEST_PRECOMPILED_HEADER_FROM})
  elseif(NOT TVX_OWN_TEST_PRECOMPILED_HEADER)
    tvx_test_precompiled_header()
    target_precompile_headers(${target} REUSE_FROM tvx_test_pch)
  else()
    target_precompile_headers(${target} PRIVATE ${TVX_WINDOW_TEST_PRECOMPILED_HEADERS})
  endif()
  if(TVX_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${TVX_UNITY_TEST_BATCH_SIZE})
  endif()
endfunction()

# tvx_add_tests(<target> <folder> <libraries...>): one GoogleTest executable of
# every source under <folder>/tests, registered with CTest one test a suite.
function(tvx_add_tests target folder)
  if(NOT TVX_BUILD_TESTS)
    return()
  endif()
  tvx_add_test_executable(${target} "${folder}" ${ARGN})
  if(TARGET ${target})
    tvx_register_test_suites(${target})
  endif()
endfunction()

# tvx_add_window_tests(<target> <folder> <libraries...>): the same for tests
# that need a display (windows, the toolkit's events): each suite runs under
# scripts/with-display, on a private virtual X server of its own with a fixed
# desktop (size, theme, fonts, locale, time zone, temporary home), so no test
# ever sees a user's display; one server serves a whole suite, never one a
# test case. Its tests are labelled `window` and `display`, so `ctest -L
# window` runs only these and `ctest -LE window` all others.
set(TVX_WITH_DISPLAY "${CMAKE_CURRENT_LIST_DIR}/../scripts/with-display")
function(tvx_add_window_tests target folder)
  if(NOT TVX_BUILD_TESTS)
    return()
  endif()
  set(TVX_OWN_TEST_PRECOMPILED_HEADER ON)
  tvx_add_test_executable(${target} "${folder}" ${ARGN} tvx_testing_wx)
  if(TARGET ${target})
    # A window that waits for a person would hang the run: stop it instead.
    tvx_register_test_suites(${target} LABELS window display LAUNCHER "${TVX_WITH_DISPLAY}"
      PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# tvx_add_benchmarks(<target> <folder> <libraries...>): one Google Benchmark
# executable of every source under <folder>/bench, with the goal reports
# (tvx/testing/benchmark_goal.hpp).
function(tvx_add_benchmarks target folder)
  if(NOT TVX_BUILD_BENCHMARKS)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/bench/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} tvx_benchmark_goal benchmark::benchmark_main)
  tvx_set_target_options(${target})
  # Their generators build names as "A" + std::to_string(i): at -O2 GCC 12
  # also reports the copy inside std::string's replace, once inlined there,
  # as overlapping itself, falsely.
  target_compile_options(${target} PRIVATE ${TVX_GCC_FALSE_REPORTS} "$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>")
  set_property(GLOBAL APPEND PROPERTY TVX_BENCHMARK_TARGETS ${target})
endfunction()

# tvx_add_fuzzers(<folder> <libraries...>): one libFuzzer executable for
# every <folder>/fuzz/<name>_fuzz.cpp, named <name>_fuzz. Its dictionary, when
# there is one, is <folder>/fuzz/<name>.dict.
function(tvx_add_fuzzers folder)
  if(NOT TVX_BUILD_FUZZERS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/fuzz/*_fuzz.cpp")
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME_WE)
    add_executable(${name} "${source}")
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    tvx_set_target_options(${name})
    set_property(GLOBAL APPEND PROPERTY TVX_FUZZ_TARGETS ${name})
  endforeach()
endfunction()
