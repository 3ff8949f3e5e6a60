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
  # inlining them.
  if(NOT WIN32)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-fno-semantic-interposition>)
  endif()
  if(WIN32)
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-Os -ffunction-sections -fdata-sections>)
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
  elseif(NOT LAYOUTS_SANITIZE)
    target_link_options(${target} PRIVATE -static-pie)
  endif()
endfunction()
