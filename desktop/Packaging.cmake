# `make package`: a Debian package of the install above, its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ramparts)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ramparts developers")
set(CPACK_PACKAGE_CONTACT "The Ramparts developers <ramparts@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tower-defense game for touch screens and the desktop")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Pick a level and a difficulty, build and upgrade four kinds of towers on the map's "
  "building plates, and hold back the waves walking the road. Between battles, spend the "
  "gold bars your enemies drop on skills and tools. In English and Chinese.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
