# Run by CPack once the packages are made: no member of them names or
# numbers the account that built them (see neutral_archive.py).
execute_process(
  COMMAND ${CPACK_LAYOUTS_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/neutral_archive.py ${CPACK_PACKAGE_FILES}
  COMMAND_ERROR_IS_FATAL ANY)
