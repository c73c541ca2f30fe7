# Installation and the Debian package: `cmake --install build --prefix P` and, from the same
# build, `cpack -G DEB`. The package is meant to pass lintian --pedantic: the files under
# package/ give its copyright (DEP-5), changelog and lintian overrides.
include(GNUInstallDirs)

# Who the package names as its maintainer. The default is plainly a placeholder (lintian calls
# its address a bogus mail host); a build that is published sets its own.
set(NORV_PACKAGE_CONTACT "norv developers <maintainer@norv.invalid>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

set(package_dir ${PROJECT_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/package/changelog.in ${package_dir}/changelog @ONLY)
norv_gzip(${package_dir}/changelog ${package_dir}/changelog.gz)
add_custom_target(norv_package_files ALL DEPENDS ${package_dir}/changelog.gz)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME DATA.md)
install(FILES ${PROJECT_SOURCE_DIR}/package/copyright ${package_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The lintian tag that the link of norv draws (see cmake/NorvLink.cmake and the file's comment).
set(norv_lintian_override "")
if(norv_link STREQUAL "static-pie")
  set(norv_lintian_override "norv: shared-library-lacks-prerequisites [usr/bin/norv]")
elseif(norv_link STREQUAL "static")
  set(norv_lintian_override "norv: statically-linked-binary [usr/bin/norv]")
endif()
configure_file(${PROJECT_SOURCE_DIR}/package/lintian-overrides.in
               ${package_dir}/lintian-overrides @ONLY)
install(FILES ${package_dir}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME norv)

# Debian's name for the target's processor, so that a cross build is not named for the host.
set(debian_architectures x86_64=amd64 amd64=amd64 aarch64=arm64 arm64=arm64 s390x=s390x
    i686=i386 i386=i386 ppc64le=ppc64el riscv64=riscv64 armv7l=armhf)
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" processor)
foreach(pair ${debian_architectures})
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 name)
  if(name STREQUAL processor)
    list(GET pair 1 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  endif()
endforeach()

set(CPACK_PACKAGE_NAME norv)
set(CPACK_PACKAGE_VENDOR "the norv developers")
set(CPACK_PACKAGE_CONTACT ${NORV_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "look up Australian places by name or postcode")
# The extended description, in lines that fit Debian's 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "norv finds Australian localities by name or by postcode in a list of about\n"
       "18,000 places that is compiled into the program, so an answer needs no file\n"
       "and no network. Each result line gives the place's name, state or territory\n"
       "and postcode, with the matching text in bold. On a terminal it pauses after\n"
       "each screenful; into a pipe it writes plain lines. It can also write the\n"
       "whole list to a file.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies are computed from the installed binary, not written by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
