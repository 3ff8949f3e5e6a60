# Install layout and packages. The native build packs a .tar.gz and a
# Debian package in the Unix layout: the programs in bin/, their manual
# pages gzipped in share/man/man1/, the README, the copyright and the
# gzipped changelog in share/doc/<project>/. The Windows builds pack a ZIP with one
# folder named for the package, holding the two programs and README.txt,
# a plain-text readme for Windows users with the CR LF line ends Windows
# expects, made from docs/README-windows.txt at build time. The WebAssembly
# build packs a ZIP with one folder holding the page's site.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Every file and folder in a package, and the header of every stripped
# image, carries one time, taken when the package is made (PackageTime.cmake).
# Two packages of one commit are the same bytes. Stripping rewrites an
# image's header; binutils stamps it with SOURCE_DATE_EPOCH rather than the
# time of the install.
install(CODE "
  include(${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
  layouts_package_time(package_time ${PROJECT_SOURCE_DIR})
  set(ENV{SOURCE_DATE_EPOCH} \${package_time})" ALL_COMPONENTS)
if(WASI)
  # The page's folder, laid out by web/CMakeLists.txt, is the whole package.
elseif(WIN32)
  install(TARGETS rowlay collay RUNTIME DESTINATION .)
  set(windows_texts)
  foreach(text README.txt:docs/README-windows.txt LICENSE.txt:LICENSE)
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 name)
    list(GET text 1 source)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${source}
              -DOUTPUT=${PROJECT_BINARY_DIR}/${name} -P ${CMAKE_CURRENT_LIST_DIR}/CrLfText.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${CMAKE_CURRENT_LIST_DIR}/CrLfText.cmake
      COMMENT "${name} with CR LF line ends")
    list(APPEND windows_texts ${PROJECT_BINARY_DIR}/${name})
  endforeach()
  add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
  install(FILES ${windows_texts} DESTINATION .)
else()
  install(TARGETS rowlay collay RUNTIME DESTINATION bin)
  # Manual pages and the changelog gzipped, as Debian wants them.
  set(gzipped)
  foreach(source docs/rowlay.1 docs/collay.1 docs/debian/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${PROJECT_BINARY_DIR}/gzipped/${name}.gz)
    # Make, unlike Ninja, does not make an output's folder.
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/gzipped
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/gzip_file.py
              ${PROJECT_SOURCE_DIR}/${source} ${output}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${CMAKE_CURRENT_LIST_DIR}/gzip_file.py
      COMMENT "Gzipping ${name}"
      VERBATIM)
    list(APPEND gzipped ${output})
  endforeach()
  add_custom_target(gzipped_documents ALL DEPENDS ${gzipped})
  install(FILES ${PROJECT_BINARY_DIR}/gzipped/rowlay.1.gz ${PROJECT_BINARY_DIR}/gzipped/collay.1.gz
          DESTINATION share/man/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/debian/copyright
                ${PROJECT_BINARY_DIR}/gzipped/changelog.gz
          DESTINATION share/doc/${PROJECT_NAME})
  # lintian's answers that do not hold for these programs, with the reasons.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/debian/lintian-overrides
          DESTINATION share/lintian/overrides RENAME ${PROJECT_NAME})
  # LICENSE goes into the .tar.gz alone (CPackProjectConfig.cmake): in a
  # Debian package the copyright file is the licence, and a second one is
  # a fault to lintian.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION share/doc/${PROJECT_NAME} COMPONENT tarball_licence EXCLUDE_FROM_ALL)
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
  # One folder, rowcol-layouts-<version>-web, holding the site (the
  # install component web/CMakeLists.txt lays out for it).
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME web)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};web_zip;/")
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-${CMAKE_SYSTEM_PROCESSOR})
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
  # rowcol-layouts_1.0.0_amd64.deb, installing under /usr. The programs are
  # static images: they depend on no other package.
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER
      "rowcol-layouts developers <developers@rowcol-layouts.example>")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The summary above is its first line.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two small console programs copy the same 24 bytes, holding the values 0 to
23, into arrays of one, two and three dimensions and list every element
with its subscripts. rowlay stores its arrays row-major and writes
a2[1][0]: 12; collay stores them column-major and writes a2(0, 1): 12.
Side by side they show which subscripts name the same byte in each layout.")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake)
set(CPACK_LAYOUTS_BINARY_DIR ${PROJECT_BINARY_DIR})
# Every member of a package carries the package time: CPack runs the
# install above in its own process, where it sets SOURCE_DATE_EPOCH, and
# stamps every member of the archives it writes with it. Folders get 0755
# whoever packs them under whatever umask; install() gives files their
# modes (0755 programs, 0644 the rest) by itself.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_LAYOUTS_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_LAYOUTS_PYTHON ${Python3_EXECUTABLE})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NeutralArchives.cmake)
include(CPack)
