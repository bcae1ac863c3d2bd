# Shared build helpers: test programs, import libraries, GoogleTest for both trees.

if(WIN32)
  # GoogleTest compiled from Debian's sources with the cross compiler.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Not our code: a warning of a newer GoogleTest must not stop the build.
  set_target_properties(gtest gtest_main gmock gmock_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  set(QM_GTEST_LIBS gmock gtest)
else()
  find_package(GTest REQUIRED)
  set(QM_GTEST_LIBS GTest::gmock GTest::gtest)
endif()

# qm_import_library(<target> DEF <file.def> DLL <name.dll> [DELAYED])
# An import library made from our own .def file, so the module links against a
# DLL that exists only on the user's machine (or as our stand-in). DELAYED
# makes a delay-load library: the DLL is loaded at the first call of one of its
# functions, so a program linked with it starts without the DLL.
function(qm_import_library target)
  cmake_parse_arguments(ARG "DELAYED" "DEF;DLL" "" ${ARGN})
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/lib${target}.a)
  if(ARG_DELAYED)
    set(output -y ${lib})
  else()
    set(output -l ${lib})
  endif()
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_DLLTOOL} -d ${ARG_DEF} -D ${ARG_DLL} ${output}
    DEPENDS ${ARG_DEF} VERBATIM)
  add_custom_target(${target}_implib DEPENDS ${lib})
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_implib)
  target_link_libraries(${target} INTERFACE ${lib})
endfunction()

# qm_add_test(<name> SOURCES ... [LIBS ...] [ARGS ...] [TIMEOUT s] [ISOLATED])
# One test program per layer, on the shared test main. Windows test programs
# run under Wine one at a time (they share one Wine server and one display);
# an ISOLATED one, which must take no real input, gets a display and a Wine
# server of its own and runs beside them.
function(qm_add_test name)
  cmake_parse_arguments(ARG "ISOLATED" "TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${QM_GTEST_LIBS})
  set(prefix ${QM_TEST_PREFIX})
  if(WIN32 AND ARG_ISOLATED)
    add_test(NAME ${prefix}${name}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-isolated.sh ${CMAKE_BINARY_DIR}/sessions/${name}
                     $<TARGET_FILE:${name}> ${ARG_ARGS}
             WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>)
  else()
    add_test(NAME ${prefix}${name} COMMAND ${name} ${ARG_ARGS}
             WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${prefix}${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(WIN32 AND NOT ARG_ISOLATED)
    set_tests_properties(${prefix}${name} PROPERTIES RESOURCE_LOCK wine)
  endif()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so that each layer's tests, benchmarks and fuzzers live in their own folder.
function(qm_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# qm_add_benchmark(<name> SOURCES ... [LIBS ...])
# A Google Benchmark program (natively) or a plain timing program (Windows,
# run under Wine). Built by the `benchmarks` target only; `make bench` runs them.
if(NOT TARGET benchmarks)
  add_custom_target(benchmarks)
endif()
function(qm_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(NOT WIN32)
    find_package(benchmark REQUIRED)
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()

# qm_add_fuzzer(<name> SOURCES ... [LIBS ...] CORPUS <folder>)
# The sources define LLVMFuzzerTestOneInput. With QM_FUZZ (a clang tree made by
# `make fuzz`) this is a libFuzzer program; otherwise a replay program that
# runs the corpus once as an ordinary test.
option(QM_FUZZ "Build libFuzzer targets (clang)" OFF)

# qm_fuzz_instrument(<target>...)
# In the fuzzing tree the code under test carries libFuzzer's coverage and the
# sanitizers itself, so the fuzzers see inside it.
function(qm_fuzz_instrument)
  if(QM_FUZZ)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
      target_link_options(${target} INTERFACE -fsanitize=address,undefined)
    endforeach()
  endif()
endfunction()
function(qm_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(WIN32)
    return()
  endif()
  if(QM_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-bin)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-bin/${name}.corpus ${ARG_CORPUS})
  else()
    add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/common/ReplayMain.cpp)
    add_test(NAME ${QM_TEST_PREFIX}${name}_corpus COMMAND ${name}_replay ${ARG_CORPUS})
  endif()
  if(QM_FUZZ)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  else()
    target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# The release's name, maker and version for the resource scripts and the tests,
# from the version number of project().
if(PROJECT_VERSION_PATCH STREQUAL "")
  set(QM_VERSION_PATCH 0)
else()
  set(QM_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
configure_file(${PROJECT_SOURCE_DIR}/release/QuillmereVersion.h.in ${CMAKE_BINARY_DIR}/generated/QuillmereVersion.h @ONLY)
add_library(qm_version INTERFACE)
target_include_directories(qm_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# qm_version_resource(<target> DESCRIPTION <text>)
# Gives a Windows binary the version resource that Windows' file properties
# show: the shared script release/VersionInfo.rc with the binary's own
# description, file name and type.
function(qm_version_resource target)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(file_type VFT_APP)
  else()
    set(file_type VFT_DLL)
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.rc)
  file(GENERATE OUTPUT ${script} CONTENT
"#define QM_FILE_DESCRIPTION \"${ARG_DESCRIPTION}\"
#define QM_INTERNAL_NAME \"$<TARGET_FILE_BASE_NAME:${target}>\"
#define QM_ORIGINAL_FILENAME \"$<TARGET_FILE_NAME:${target}>\"
#define QM_FILE_TYPE ${file_type}
#include \"VersionInfo.rc\"
")
  target_sources(${target} PRIVATE ${script})
  set_source_files_properties(${script} PROPERTIES
    INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/release;${CMAKE_BINARY_DIR}/generated")
endfunction()
