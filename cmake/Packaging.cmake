# Install layout and packages. The native build packs a .tar.gz in the
# Unix layout: the programs in bin/, their manual pages in share/man/man1/,
# the README in share/doc/<project>/. The Windows builds pack a ZIP with one
# folder named for the package, holding the two programs and README.txt,
# a plain-text readme for Windows users with the CR LF line ends Windows
# expects, made from docs/README-windows.txt at build time. The WebAssembly
# build packs a ZIP with one folder holding the page's site.

# Every file and folder in a package, and the header of every stripped
# image, carries one time, taken when the package is made (PackageTime.cmake).
# Two packages of one commit are the same bytes. Stripping rewrites an
# image's header; binutils stamps it with SOURCE_DATE_EPOCH rather than the
# time of the install.
install(CODE "
  include(${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
  layouts_package_time(package_time ${PROJECT_SOURCE_DIR})
  set(ENV{SOURCE_DATE_EPOCH} \${package_time})")
if(WASI)
  # The page's folder, laid out by web/CMakeLists.txt, is the whole package.
elseif(WIN32)
  install(TARGETS rowlay collay RUNTIME DESTINATION .)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/README.txt
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/docs/README-windows.txt
            -DOUTPUT=${PROJECT_BINARY_DIR}/README.txt -P ${CMAKE_CURRENT_LIST_DIR}/CrLfText.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/README-windows.txt ${CMAKE_CURRENT_LIST_DIR}/CrLfText.cmake
    COMMENT "Windows readme with CR LF line ends")
  add_custom_target(windows_readme ALL DEPENDS ${PROJECT_BINARY_DIR}/README.txt)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
else()
  install(TARGETS rowlay collay RUNTIME DESTINATION bin)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/rowlay.1 ${PROJECT_SOURCE_DIR}/docs/collay.1
          DESTINATION share/man/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/${PROJECT_NAME})
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "rowcol-layouts developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "24 bytes seen through row-major and column-major arrays")
# The modules are already stripped of debug information; the page's
# files are text.
if(NOT WASI)
  set(CPACK_STRIP_FILES ON)
endif()
if(WASI)
  # One folder, rowcol-layouts-<version>-web, holding the site.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME web)
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-${CMAKE_SYSTEM_PROCESSOR})
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/SetPackageTimes.cmake)
set(CPACK_LAYOUTS_SOURCE_DIR ${PROJECT_SOURCE_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CPACK_LAYOUTS_PYTHON ${Python3_EXECUTABLE})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NeutralArchives.cmake)
include(CPack)
