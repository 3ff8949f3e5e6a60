# Read by CPack once per package it makes: the .tar.gz carries LICENSE
# beside everything the Debian package holds (Packaging.cmake).
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_LAYOUTS_BINARY_DIR};${CPACK_PACKAGE_NAME};ALL;/"
      "${CPACK_LAYOUTS_BINARY_DIR};${CPACK_PACKAGE_NAME};tarball_licence;/")
endif()
