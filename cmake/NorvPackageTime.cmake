# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE): the time that the package's files and
# archive members carry. Like Debian's own tools, cpack takes it from SOURCE_DATE_EPOCH; where
# the caller has not set that, it is the time of the last commit, so that two clones of one
# commit, built anywhere at any time, give the same package. Outside a git checkout (sources
# from an archive) it is the time of the top CMakeLists.txt, which an archive keeps. In a
# checkout, git must be there to say it: the files' times there are the checkout's, and would
# give each clone a package of its own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  if(EXISTS "${CPACK_NORV_SOURCE_DIR}/.git")
    find_program(norv_git git)
    if(NOT norv_git)
      message(FATAL_ERROR "the package's time is the last commit's, and git is missing: install "
                          "it (scripts/install-deps package) or set SOURCE_DATE_EPOCH")
    endif()
    execute_process(COMMAND "${norv_git}" -C "${CPACK_NORV_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE norv_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE norv_git_status ERROR_VARIABLE norv_git_error)
    if(NOT norv_git_status EQUAL 0 OR NOT norv_epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "git gives no time of the last commit in ${CPACK_NORV_SOURCE_DIR}: "
                          "${norv_git_error}")
    endif()
  else()
    file(TIMESTAMP "${CPACK_NORV_SOURCE_DIR}/CMakeLists.txt" norv_epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${norv_epoch}")
endif()
