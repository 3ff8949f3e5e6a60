# How the delivered programs and the code in them are built: lean, so that
# a program that prints 24 short lines three times costs little more than
# a C program that does the same.

# Nothing in the programs handles an exception or asks for a type at run
# time, so neither the unwinder nor the type information comes along; on
# Windows the images are optimised for size and unused sections dropped.
function(layouts_lean_code target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  # A native program is a position-independent image (below), and so is
  # every piece of code linked into it: said here, not left to the
  # compiler's default. The libraries go only into programs, where nothing
  # can interpose their functions, so -fPIC need not keep the compiler from
  # inlining them. A WebAssembly module has no addresses to move.
  if(NOT WIN32 AND NOT WASI)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-fno-semantic-interposition>)
  endif()
  if(WIN32)
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-Os -ffunction-sections -fdata-sections>)
  elseif(WASI)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Os>)
  endif()
endfunction()

# A native program is linked statically as a position-independent image:
# no dynamic loader runs at its start (most of what a run costs otherwise),
# the address randomisation stays, and the packaged program runs on any
# x86-64 Linux. The sanitizers need the dynamic loader, so their build
# stays dynamic.
function(layouts_lean_program target)
  layouts_lean_code(${target})
  if(WIN32)
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  elseif(WASI)
    layouts_wasm_module(${target})
  elseif(NOT LAYOUTS_SANITIZE)
    target_link_options(${target} PRIVATE -static-pie)
  endif()
endfunction()

# A WebAssembly module is linked with the debug information of Debian's
# libc++ in it, ten times the size of the code: it is stripped once linked
# (stripping at link time makes clang's own run of wasm-opt reject that
# libc++), with the sections that name its producers and the features it
# uses, which no host reads. Beside it goes an asyncified copy, for hosts
# that can only make a module wait for input by unwinding it: reading
# standard input (fd_read) is the one import that may suspend. The copy is
# made first, from the module as linked, whose features wasm-opt reads. Its
# path is the target's property LAYOUTS_ASYNC_MODULE.
function(layouts_wasm_module target)
  find_program(LAYOUTS_WASM_OPT wasm-opt REQUIRED)
  set(async_module ${CMAKE_CURRENT_BINARY_DIR}/${target}.async.wasm)
  set_target_properties(${target} PROPERTIES LAYOUTS_ASYNC_MODULE ${async_module})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${LAYOUTS_WASM_OPT} -Oz --asyncify
            --pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read
            --strip-debug --strip-producers --strip-target-features
            $<TARGET_FILE:${target}> -o ${async_module}
    COMMAND ${LAYOUTS_WASM_OPT} --strip-debug --strip-producers --strip-target-features
            $<TARGET_FILE:${target}> -o $<TARGET_FILE:${target}>
    BYPRODUCTS ${async_module}
    VERBATIM)
endfunction()
