# The one time that every file and folder in a package carries, taken when
# the package is made, not when the build was configured: SOURCE_DATE_EPOCH
# when it is set, else the time of the commit checked out in SOURCE_DIR.
function(layouts_package_time out source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time $ENV{SOURCE_DATE_EPOCH})
  else()
    execute_process(COMMAND git log -1 --format=%ct
      WORKING_DIRECTORY ${source_dir}
      OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT time)
    set(time 315532800)  # 1980-01-01, the earliest a ZIP can hold
  endif()
  set(${out} ${time} PARENT_SCOPE)
endfunction()
