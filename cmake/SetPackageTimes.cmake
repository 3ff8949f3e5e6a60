# Run by CPack after it has installed into its staging folder: gives every
# file and folder there the package time (see PackageTime.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
layouts_package_time(package_time ${CPACK_LAYOUTS_SOURCE_DIR})
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
  execute_process(COMMAND touch -h -d @${package_time} ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
