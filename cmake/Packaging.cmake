# Installation and the Debian package: `cmake --install build --prefix P [--strip]` and, from
# the same build, `cpack -G DEB`. The package is meant to pass lintian --pedantic with no tag
# suppressed, and to be the same bytes whoever builds it: the files under package/ give its
# copyright (DEP-5), changelog and lintian overrides.
#
# The installed files fall into three components:
#   Unspecified  (both)         the program, its manual page, README.md and DATA.md;
#   debian       (the package)  the DEP-5 copyright, the Debian changelog, the lintian override;
#   prefix       (an install)   the code's LICENSE, and the record of the folders the install
#                               made (cmake/NorvInstall.cmake), for scripts/uninstall.
# debian is left out of a plain `cmake --install`; cpack installs Unspecified and debian only.
include(GNUInstallDirs)

# Who the package names as its maintainer. The default is plainly a placeholder, in the
# reserved .invalid domain; a build that is published sets its own.
set(NORV_PACKAGE_CONTACT "norv developers <maintainer@norv.invalid>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

set(package_dir ${PROJECT_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/package/changelog.in ${package_dir}/changelog @ONLY)
norv_gzip(${package_dir}/changelog ${package_dir}/changelog.gz)
add_custom_target(norv_package_files ALL DEPENDS ${package_dir}/changelog.gz)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME DATA.md)
# Debian keeps the licences in the copyright file, and lintian flags any other licence file.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT prefix)
install(FILES ${PROJECT_SOURCE_DIR}/package/copyright ${package_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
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
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME norv
        COMPONENT debian EXCLUDE_FROM_ALL)

# strip keeps the .comment section, the compilers' version strings, one from each object of
# the static link, which nothing reads; a stripped install (the package's, or --strip) drops
# it too. This runs after the program's own install rule (driver/), which comes first.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:norv>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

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
# One package, from the build's install rules of the two components it holds.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};norv;Unspecified;/"
                                 "${PROJECT_BINARY_DIR};norv;debian;/")

# The same bytes whoever builds. Every time in the package, the ar members' and the tar
# entries', comes from SOURCE_DATE_EPOCH, which cmake/NorvPackageTime.cmake sets when cpack
# starts if the caller has not. The files' modes come from the install rules; the folders'
# come from the staging folders, which CMake makes with the default permissions of
# cmake/NorvInstall.cmake less the builder's umask: so the package's last rule makes them 0755,
# and cmake/NorvPackageModes.cmake does the same for the .deb's own members.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
install(CODE "set(norv_folder_modes ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})"
        COMPONENT debian EXCLUDE_FROM_ALL)
install(CODE [[
  set(top "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${top}/*")
  foreach(path "${top}" ${staged})
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
      file(CHMOD "${path}" PERMISSIONS ${norv_folder_modes})
    endif()
  endforeach()]] COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_NORV_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/NorvPackageTime.cmake)
# The modes of the package's own members, which cpack takes from the builder's umask.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/NorvPackageModes.cmake)
include(CPack)
