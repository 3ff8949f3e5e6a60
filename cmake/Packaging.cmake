# Install layout and packages. The native build packs a .tar.gz in the
# Unix layout: the programs in bin/, their manual pages in share/man/man1/,
# the README in share/doc/<project>/. The Windows builds pack a ZIP with one
# folder named for the package, holding the two programs and README.txt, a
# plain-text copy of the README with the CR LF line ends Windows expects.
# The WebAssembly build packs a ZIP with one folder holding the page's site.

# Every file and folder in a package, and the header of every stripped
# image, carries one time: SOURCE_DATE_EPOCH when it is set, else the time
# of the commit being built. Two packages of one commit are the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_LAYOUTS_PACKAGE_TIME $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE CPACK_LAYOUTS_PACKAGE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT CPACK_LAYOUTS_PACKAGE_TIME)
    set(CPACK_LAYOUTS_PACKAGE_TIME 315532800)  # 1980-01-01, the earliest a ZIP can hold
  endif()
endif()

# Stripping rewrites an image's header; binutils stamps it with
# SOURCE_DATE_EPOCH rather than the time of the install.
install(CODE "set(ENV{SOURCE_DATE_EPOCH} ${CPACK_LAYOUTS_PACKAGE_TIME})")
if(CMAKE_SYSTEM_NAME STREQUAL WASI)
  # The page's folder, laid out by web/CMakeLists.txt, is the whole package.
elseif(WIN32)
  install(TARGETS rowlay collay RUNTIME DESTINATION .)
  file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
  string(REPLACE "\n" "\r\n" readme "${readme}")
  file(WRITE ${PROJECT_BINARY_DIR}/README.txt "${readme}")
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
if(NOT CMAKE_SYSTEM_NAME STREQUAL WASI)
  set(CPACK_STRIP_FILES ON)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL WASI)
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
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CPACK_LAYOUTS_PYTHON ${Python3_EXECUTABLE})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NeutralArchives.cmake)
include(CPack)
