# norv_module(NAME [DEPS libs...] [TEST_DEPS libs...] [EXCLUDE files...]
#             [POSIX files...] [WINDOWS files...])
#
# One folder, one library: norv_NAME is built from the folder's .cc files, and NAME_test from
# the *_test.cc files that sit beside them. main.cc is left to the folder's own executable, and
# the files named after EXCLUDE to libraries the folder declares itself. A room that holds a
# piece in two platform forms names them: the files after POSIX (sources and tests alike) are
# built on POSIX systems only, those after WINDOWS on Windows only. Whole faces of the console
# are chosen by folder, in console/CMakeLists.txt, not here.
function(norv_platform_filter list_name posix windows)
  if(WIN32)
    set(left_out ${posix})
  else()
    set(left_out ${windows})
  endif()
  foreach(file ${left_out})
    list(REMOVE_ITEM ${list_name} ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  set(${list_name} ${${list_name}} PARENT_SCOPE)
endfunction()

# norv_discover_tests(TARGET [PROPERTIES ...]): the target's GoogleTest tests, each a CTest test
# named as GoogleTest names it. A parameterised case's name is the one its suite gives it (every
# suite has a name generator and a PrintTo for its parameter); CTest's default would add
# "# GetParam() = " and GoogleTest's print of the parameter to it, which for a structure without
# a PrintTo is a dump of its bytes, addresses among them, so that names changed from build to
# build and every line of the run was padded to the longest.
#
# The listing runs at build time; under an emulator (wine, qemu) on a small, busy machine a
# program's start alone can take most of a minute, so there it may take three.
function(norv_discover_tests target)
  set(timeout 60)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(timeout 180)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${timeout} NO_PRETTY_VALUES ${ARGN})
endfunction()

function(norv_module name)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS;EXCLUDE;POSIX;WINDOWS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|/main)\\.cc$")
  foreach(excluded ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  norv_platform_filter(sources "${M_POSIX}" "${M_WINDOWS}")
  add_library(norv_${name} STATIC ${sources})
  target_include_directories(norv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(norv_${name} PRIVATE ${NORV_WARNINGS})
  target_link_libraries(norv_${name} PUBLIC ${M_DEPS})

  if(NORV_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
    norv_platform_filter(tests "${M_POSIX}" "${M_WINDOWS}")
    if(tests)
      add_executable(${name}_test ${tests})
      target_compile_options(${name}_test PRIVATE ${NORV_TEST_WARNINGS})
      target_link_libraries(${name}_test PRIVATE norv_${name} ${M_TEST_DEPS} GTest::gtest_main)
      norv_discover_tests(${name}_test
                           PROPERTIES ENVIRONMENT "NORV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    endif()
  endif()
endfunction()
