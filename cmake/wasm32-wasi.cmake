# Cross build of both programs as WebAssembly command modules (WASI
# preview 1) with the newest clang installed that has libc++ for wasm32
# beside wasi-libc (tools/find-wasm-llvm): Debian 12 and 13 package several
# versions, not all of them with the wasm32 libraries.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# Platform/WASI.cmake, which CMake before 3.31 lacks.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/find-wasm-llvm
  RESULT_VARIABLE status OUTPUT_VARIABLE llvm OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_VARIABLE why ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${why}")
endif()
# clang finds its own wasm-ld beside it.
set(CMAKE_C_COMPILER ${llvm}/bin/clang)
set(CMAKE_CXX_COMPILER ${llvm}/bin/clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR ${llvm}/bin/llvm-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${llvm}/bin/llvm-ranlib CACHE FILEPATH "")

# Debian spreads the target's C library, C++ headers and libraries over
# /usr; a sysroot of links gathers them, so that neither the build
# machine's /usr/include nor its libraries can leak in.
set(LAYOUTS_WASI_SYSROOT ${CMAKE_BINARY_DIR}/wasi-sysroot)
file(MAKE_DIRECTORY ${LAYOUTS_WASI_SYSROOT}/include ${LAYOUTS_WASI_SYSROOT}/lib)
file(CREATE_LINK /usr/include/wasm32-wasi ${LAYOUTS_WASI_SYSROOT}/include/wasm32-wasi SYMBOLIC)
file(CREATE_LINK /usr/lib/wasm32-wasi ${LAYOUTS_WASI_SYSROOT}/lib/wasm32-wasi SYMBOLIC)
file(CREATE_LINK ${llvm}/include/wasm32-wasi/c++ ${LAYOUTS_WASI_SYSROOT}/include/c++ SYMBOLIC)
set(CMAKE_SYSROOT ${LAYOUTS_WASI_SYSROOT})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The modules run under node's own WASI, through the test suite's launcher.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../tests/wasi/run-wasi.mjs)
