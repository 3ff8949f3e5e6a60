# Each fuzz target runs for a minute in the sanitizers' build, from its
# seeds (seeds/TARGET) and what its earlier runs found. A crash, a leak or a
# sanitizer's report fails its test and leaves the input that caused it in
# fuzz/TARGET/artifacts in the build folder. The targets are built by clang
# 19 (CMakeLists.txt here); tools/missing-for-preset says when it or its
# libFuzzer is missing.
find_program(LAYOUTS_FUZZ_CXX clang++-19)
if(NOT LAYOUTS_FUZZ_CXX)
  message(FATAL_ERROR "The fuzz targets need clang++-19 and its libFuzzer "
                      "(Debian's clang-19 and libclang-rt-19-dev)")
endif()
include(ExternalProject)
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz_targets
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${LAYOUTS_FUZZ_CXX}
             -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DLAYOUTS_WARNINGS_AS_ERRORS=${LAYOUTS_WARNINGS_AS_ERRORS}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

foreach(target line_input code_page bstr)
  add_test(NAME fuzz.${target}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-fuzz-target ${CMAKE_BINARY_DIR}/fuzz_targets/${target}_fuzzer
            ${CMAKE_CURRENT_LIST_DIR}/seeds/${target} ${CMAKE_BINARY_DIR}/fuzz/${target} 60)
endforeach()
