# Every package, packed under an ordinary account's umask, holds its folders
# and files with set modes and carries the licence. Called where a build's
# packages are made: tests/ for the programs, web/ for the page.
function(layouts_package_check)
  add_test(NAME packages_under_umask
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/packaged/check_packages_under_umask.py
            ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
endfunction()
