# The WebAssembly System Interface as a CMake platform: programs are
# .wasm modules, linked statically; there are no shared libraries. WASI is
# set, as WIN32 is on Windows, and as CMake 3.31, which brings a
# Platform/WASI.cmake of its own that wins over this one, sets it too.
set(WASI 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_STATIC_LIBRARY_PREFIX lib)
set(CMAKE_STATIC_LIBRARY_SUFFIX .a)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
