# The last rule of an install into a prefix (cmake/NorvInstall.cmake says what it records):
# the files that this install wrote, added to the record of the files installed there.
install(CODE "${norv_install_record_code}
  set(files \"\")
  if(EXISTS \"\${files_record}\")
    file(STRINGS \"\${files_record}\" files)
  endif()
  list(APPEND files \${CMAKE_INSTALL_MANIFEST_FILES})
  list(REMOVE_DUPLICATES files)
  file(REMOVE \"\${files_record}\")
  if(files)
    list(JOIN files \"\\n\" lines)
    file(WRITE \"\${files_record}\" \"\${lines}\\n\")
  endif()" COMPONENT prefix)
