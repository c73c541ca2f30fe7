# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE): the time that the package's files and
# archive members carry. Like Debian's own tools, cpack takes it from SOURCE_DATE_EPOCH; where
# the caller has not set that, it is the time of the last commit, so that two clones of one
# commit, built anywhere at any time, give the same package. Outside a git checkout (sources
# from an archive) it is the time of the top CMakeLists.txt, which an archive keeps.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_NORV_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE norv_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE norv_git_status ERROR_QUIET)
  if(NOT norv_git_status EQUAL 0 OR NOT norv_epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP "${CPACK_NORV_SOURCE_DIR}/CMakeLists.txt" norv_epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${norv_epoch}")
endif()
