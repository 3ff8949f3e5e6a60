# Cross build of both programs as WebAssembly command modules (WASI
# preview 1) with Debian's clang-16, wasi-libc and libc++ for wasm32.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# Platform/WASI.cmake, which CMake itself lacks.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar-16 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-16 CACHE FILEPATH "")

# Debian spreads the target's C library, C++ headers and libraries over
# /usr; a sysroot of two links gathers them, so that neither the build
# machine's /usr/include nor its libraries can leak in.
set(LAYOUTS_WASI_SYSROOT ${CMAKE_BINARY_DIR}/wasi-sysroot)
file(MAKE_DIRECTORY ${LAYOUTS_WASI_SYSROOT}/include ${LAYOUTS_WASI_SYSROOT}/lib)
file(CREATE_LINK /usr/include/wasm32-wasi ${LAYOUTS_WASI_SYSROOT}/include/wasm32-wasi SYMBOLIC)
file(CREATE_LINK /usr/lib/wasm32-wasi ${LAYOUTS_WASI_SYSROOT}/lib/wasm32-wasi SYMBOLIC)
file(CREATE_LINK /usr/lib/llvm-16/include/wasm32-wasi/c++ ${LAYOUTS_WASI_SYSROOT}/include/c++ SYMBOLIC)
set(CMAKE_SYSROOT ${LAYOUTS_WASI_SYSROOT})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The modules run under node's own WASI, through the test suite's launcher.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../tests/wasi/run-wasi.mjs)
