# The one time that every file and folder in a package carries, taken when
# the package is made, not when the build was configured: SOURCE_DATE_EPOCH
# when it is set, else the time of the commit checked out in SOURCE_DIR.
# Where git cannot tell that time, packaging stops and says why: a package
# must not carry a made-up time.
function(layouts_package_time out source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${out} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${source_dir}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE error ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "cannot take the package's time from the commit checked out in "
                        "${source_dir} (git: ${status}: ${error}); set SOURCE_DATE_EPOCH "
                        "to the time the package is to carry")
  endif()
  set(${out} ${time} PARENT_SCOPE)
endfunction()
