# What every install shares, included before any folder that installs files, so that it holds
# for all of their rules and its own rule runs first.
#
# Folders are made 0755 whatever the installer's umask (files get their modes from each rule):
# a package built under umask 027 is the same as one built under 022.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# An install into a prefix records the folders it makes, so that scripts/uninstall removes
# those and no folder that was there before (an empty /usr/local/bin stays). The record,
# install_folders.txt beside CMake's install_manifest.txt in the build folder, holds one
# absolute path a line and keeps the folders of earlier installs until an uninstall.
# Its rule also replaces the manifest and the record by files of whoever installs now: after
# `sudo cmake --install`, a later install by the build's owner could otherwise not write them.
set(norv_install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
    ${CMAKE_INSTALL_DOCDIR})
install(CODE "
  set(record \"${PROJECT_BINARY_DIR}/install_folders.txt\")
  set(made \"\")
  if(EXISTS \"\${record}\")
    file(STRINGS \"\${record}\" made)
  endif()
  foreach(folder ${norv_install_folders})
    if(NOT IS_ABSOLUTE \"\${folder}\")
      set(folder \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
    set(folder \"\$ENV{DESTDIR}\${folder}\")
    while(NOT EXISTS \"\${folder}\")
      list(APPEND made \"\${folder}\")
      get_filename_component(folder \"\${folder}\" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES made)
  file(REMOVE \"\${record}\" \"${PROJECT_BINARY_DIR}/install_manifest.txt\")
  if(made)
    list(JOIN made \"\\n\" lines)
    file(WRITE \"\${record}\" \"\${lines}\\n\")
  endif()" COMPONENT prefix)
