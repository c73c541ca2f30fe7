# What every install shares, included before any folder that installs files, so that it holds
# for all of their rules and its own rule runs first; cmake/NorvInstallRecord.cmake, included
# after them all, holds the rule that runs last.
#
# Folders are made 0755 whatever the installer's umask (files get their modes from each rule):
# a package built under umask 027 is the same as one built under 022, and a prefix installed
# under umask 027 can be read by every user (`man norv` included). CMake gives the folders it
# makes these permissions less the umask, so the first rule below makes them itself.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# An install into a prefix keeps two records in the build folder, one pair per prefix, so that
# installs into several prefixes from one build can each be undone (scripts/uninstall BUILD
# PREFIX): installed_files<P>.txt, the files written there, and installed_folders<P>.txt, the
# folders the install made, so that the uninstall removes those and no folder that was there
# before (an empty /usr/local/bin stays). <P> is the prefix (after DESTDIR, made absolute) with
# each % written %25 and each / written %2F. Both hold one absolute path a line and keep what
# earlier installs into the prefix wrote until an uninstall. Each is replaced, not rewritten, by
# whoever installs now: after `sudo cmake --install`, a later install by the build's owner
# could otherwise not write it. CMake's own install_manifest.txt, of the last install only, is
# removed first for the same reason.
set(norv_install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
    ${CMAKE_INSTALL_DOCDIR})
set(norv_install_record_code "
  get_filename_component(top \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  string(REPLACE \"%\" \"%25\" record_name \"\${top}\")
  string(REPLACE \"/\" \"%2F\" record_name \"\${record_name}\")
  set(files_record \"${PROJECT_BINARY_DIR}/installed_files\${record_name}.txt\")
  set(folders_record \"${PROJECT_BINARY_DIR}/installed_folders\${record_name}.txt\")")
install(CODE "${norv_install_record_code}
  set(made \"\")
  if(EXISTS \"\${folders_record}\")
    file(STRINGS \"\${folders_record}\" made)
  endif()
  set(new \"\")
  foreach(folder ${norv_install_folders})
    if(NOT IS_ABSOLUTE \"\${folder}\")
      set(folder \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
    set(folder \"\$ENV{DESTDIR}\${folder}\")
    while(NOT EXISTS \"\${folder}\")
      list(APPEND new \"\${folder}\")
      get_filename_component(folder \"\${folder}\" DIRECTORY)
    endwhile()
  endforeach()
  # Each folder, outermost first, made and given its mode before any rule puts a file in it.
  list(REMOVE_DUPLICATES new)
  list(SORT new)
  foreach(folder \${new})
    file(MAKE_DIRECTORY \"\${folder}\")
    file(CHMOD \"\${folder}\" PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  endforeach()
  list(APPEND made \${new})
  list(REMOVE_DUPLICATES made)
  file(REMOVE \"\${folders_record}\" \"${PROJECT_BINARY_DIR}/install_manifest.txt\")
  if(made)
    list(JOIN made \"\\n\" lines)
    file(WRITE \"\${folders_record}\" \"\${lines}\\n\")
  endif()" COMPONENT prefix)
