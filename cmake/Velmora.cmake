# Build rules shared by every folder: libraries, tests on both sides, fuzzers.

set(VELMORA_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
set(VELMORA_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzzer runs in the test suite")
set(VELMORA_WINE_SLOTS 4 CACHE STRING "Wine-side test programs that may run at once, each on a desktop of its own")

if(VELMORA_TARGET)
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX)
  # The system calls window procedures and callbacks with a stack aligned to 4 bytes only;
  # realign where the compiler keeps 16-byte values on it.
  add_compile_options(-Wall -Wextra -mstackrealign)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # GoogleTest from the Debian sources, built with the cross compiler.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(VELMORA_GTEST gtest_main gtest)
else()
  find_package(GTest REQUIRED)
  set(VELMORA_GTEST GTest::gtest_main GTest::gtest)
  # VELMORA_SANITIZE=OFF: an optimised build without the sanitizers and the fuzzers, for
  # benchmarks that compare native programs with others built alike (tools/bench_report.sh).
  option(VELMORA_SANITIZE "Build the native side under the sanitizers, with the fuzzers" ON)
  add_compile_options(-Wall -Wextra -g -fno-omit-frame-pointer)
  if(VELMORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(VELMORA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(VELMORA_FUZZ ON)
    # Coverage for the fuzzers; the sanitizers already slow the tests more than this.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Product code: no exceptions, no run-time type information.
set(VELMORA_PRODUCT_FLAGS -fno-exceptions -fno-rtti)

# velmora_library(NAME PORTABLE src... [WIN src...] [DEPS lib...] [WIN_DEPS lib...])
# Portable sources build on both sides; WIN sources only for the target.
function(velmora_library name)
  cmake_parse_arguments(A "" "" "PORTABLE;WIN;DEPS;WIN_DEPS" ${ARGN})
  set(srcs ${A_PORTABLE})
  if(VELMORA_TARGET)
    list(APPEND srcs ${A_WIN})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${VELMORA_ROOT}")
  target_compile_options(${name} PRIVATE ${VELMORA_PRODUCT_FLAGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(VELMORA_TARGET AND A_WIN_DEPS)
    target_link_libraries(${name} PUBLIC ${A_WIN_DEPS})
  endif()
endfunction()

# velmora_native_test(NAME SOURCES src... [DEPS lib...]): a GoogleTest program run natively.
function(velmora_native_test name)
  if(VELMORA_TARGET)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${VELMORA_GTEST})
  target_compile_definitions(${name} PRIVATE VELMORA_SOURCE_DIR="${VELMORA_ROOT}")
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# velmora_wine_test(NAME SOURCES src... [DEPS lib...] [RESOURCES rc...]):
# a GoogleTest program for the target, run under Wine with the isolated font set.
function(velmora_wine_test name)
  if(NOT VELMORA_TARGET)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;RESOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES} ${A_RESOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${VELMORA_GTEST})
  add_test(NAME ${name} COMMAND ${name})
  # Focus, the foreground window, menu tracking and the clipboard belong to a desktop, so
  # tests that run at once must not share one: each run takes a slot of the wrapper, with a
  # prefix, a Wine server and (no DISPLAY) an Xvfb of its own.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "VELMORA_FONTSET=isolated;VELMORA_WINE_DIR=${CMAKE_BINARY_DIR}/wine;VELMORA_WINE_SLOTS=${VELMORA_WINE_SLOTS};DISPLAY=;VELMORA_SOURCE_DIR=${VELMORA_ROOT}")
endfunction()

# velmora_fuzzer(NAME SOURCES src... DEPS lib... CORPUS dir [SEEDS dir]): a libFuzzer target
# with two tests: the replay of every committed input, and a bounded run from that corpus
# (and the inputs the build makes in SEEDS).
function(velmora_fuzzer name)
  if(NOT VELMORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "CORPUS;SEEDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  file(GLOB seeds "${A_CORPUS}/*")
  add_test(NAME ${name}_replay COMMAND ${name} -runs=0 ${seeds})
  set(work "${CMAKE_BINARY_DIR}/fuzz/${name}")
  add_test(NAME ${name}_run COMMAND ${CMAKE_COMMAND}
    -DFUZZER=$<TARGET_FILE:${name}> -DCORPUS=${A_CORPUS} -DWORK=${work}
    -DSECONDS=${VELMORA_FUZZ_SECONDS} -DSEEDS=${A_SEEDS} -P "${VELMORA_ROOT}/cmake/RunFuzzer.cmake")
endfunction()

# velmora_folder_library(NAME [DEPS lib...] [WIN_DEPS lib...]): a library of every source in
# the calling folder. x.cpp is portable and builds on both sides; x_win.cpp and x_i386.S bind
# the platform and build for the target only; x_native.cpp stands in for them natively.
function(velmora_folder_library name)
  cmake_parse_arguments(A "" "" "DEPS;WIN_DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB asm CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_i386.S")
  set(portable "")
  set(win ${asm})
  set(native "")
  foreach(f ${all})
    if(f MATCHES "_win\\.cpp$")
      list(APPEND win ${f})
    elseif(f MATCHES "_native\\.cpp$")
      list(APPEND native ${f})
    else()
      list(APPEND portable ${f})
    endif()
  endforeach()
  if(NOT VELMORA_TARGET)
    list(APPEND portable ${native})
  endif()
  velmora_library(${name} PORTABLE ${portable} WIN ${win} DEPS ${A_DEPS} WIN_DEPS ${A_WIN_DEPS})
endfunction()

# velmora_folder_tests(): one test program per x_test.cpp (native) and x_wtest.cpp (Wine) in
# the calling folder, each linked with all the libraries and, on the target, the resources.
function(velmora_folder_tests)
  file(GLOB native CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  file(GLOB wine CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_wtest.cpp")
  foreach(f ${native})
    get_filename_component(n ${f} NAME_WE)
    velmora_native_test(${n} SOURCES ${f} DEPS velmora_all)
  endforeach()
  foreach(f ${wine})
    get_filename_component(n ${f} NAME_WE)
    velmora_wine_test(${n} SOURCES ${f} DEPS velmora_all
                      RESOURCES $<TARGET_OBJECTS:velmora_resources>)
  endforeach()
endfunction()
