# Installation and the Debian package: `cmake --install build --prefix P` and, from the same
# build, `cpack -G DEB`.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME DATA.md)

set(CPACK_PACKAGE_NAME norv)
set(CPACK_PACKAGE_VENDOR "norv developers")
set(CPACK_PACKAGE_CONTACT "norv developers <norv@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "look up Australian places by name or postcode")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Dependencies are computed from the installed binary, not written by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
