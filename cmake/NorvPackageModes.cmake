# Run by cpack on each package it has made (CPACK_POST_BUILD_SCRIPTS): the members of a .deb
# (an ar archive: debian-binary, control.tar.*, data.tar.*) carry the modes that the builder's
# umask gave cpack's files on disk; written as 0644 here, as dpkg-deb writes them, so that the
# package is the same under any umask. Each member's 60-byte header holds its mode in octal at
# offset 40 (8 characters) and its size at offset 48 (10); the data follows, padded to even.
foreach(deb ${CPACK_PACKAGE_FILES})
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${deb}" deb_size)
  set(member 8)  # after the "!<arch>\n" magic
  while(member LESS deb_size)
    file(READ "${deb}" header OFFSET ${member} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${member}")
    endif()
    math(EXPR mode_at "${member} + 40")
    execute_process(COMMAND bash -c "set -o pipefail; printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
                            bash "${deb}" ${mode_at} COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR member "${member} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
