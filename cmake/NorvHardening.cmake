# The hardening that Debian's build flags ask of a program, for every ELF build but the
# sanitized ones (whose runtimes bring checks of their own, and which fortified calls would
# bypass): stack protection of the functions that hold arrays or take a local's address,
# the C library's checked forms of the calls whose buffer sizes the compiler knows, and
# relocations that are all applied at start-up and then made read-only. A packager's own flags
# (dpkg-buildflags: CXXFLAGS, CPPFLAGS and LDFLAGS in the environment of the first configure)
# come on top; the top CMakeLists.txt folds CPPFLAGS in, which CMake itself ignores.
#
# Not on Windows, where the stack protector needs mingw's libssp and the loader knows no RELRO.
if(WIN32 OR NORV_SANITIZE)
  return()
endif()
add_compile_options(-fstack-protector-strong)
# _FORTIFY_SOURCE needs the optimiser (glibc warns without it, and warnings are errors); a
# packager's own level, when given, is the one that counts.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
