# How the program is linked: NORV_PROGRAM_LINK holds the link options for norv, chosen by what
# the toolchain accepts. NORV_LINK picks one by hand: auto (the first of the list below that
# links), static-pie, static or default.
#
# Start-up dominates a run, so the first choice is a static PIE: no dynamic loader and no
# shared libraries to map. Not plain -static: its start files register every frame of the
# binary with the unwinder, and the first exception then sorts them all (millions of
# instructions); a static PIE finds frames through the .eh_frame_hdr index instead, which is
# asked for explicitly because GCC leaves it out of static links. Some targets' C libraries
# have no start file for a static PIE (s390x: no rcrt1.o), so next comes -static, still with
# the index; there the start files register the frames all the same, so the run's first
# exception (Finish) pays for the sort: about 2.9 million instructions, measured on x86-64
# with NORV_LINK=static. A correct program either way; only a Finish that did not throw would
# avoid it. Where neither links (macOS, where clang ignores -static-pie, and whose linker
# knows neither --eh-frame-hdr nor --gc-sections), the program is linked the platform's
# normal way. Sanitizer runtimes cannot be linked statically.
include(CheckLinkerFlag)

set(NORV_LINK auto CACHE STRING "How to link norv: auto, static-pie, static or default")
set_property(CACHE NORV_LINK PROPERTY STRINGS auto static-pie static default)

set(norv_static_pie -static-pie -Wl,--eh-frame-hdr)
set(norv_static -static -Wl,--eh-frame-hdr)

# Whether the options link a program; a static PIE also needs position-independent code.
function(norv_check_link options result)
  set(CMAKE_REQUIRED_FLAGS -fPIE)
  check_linker_flag(CXX "${options}" ${result})
endfunction()

set(NORV_PROGRAM_LINK "")
if(NORV_SANITIZE)
  set(norv_link default)
elseif(NORV_LINK STREQUAL "auto")
  norv_check_link("${norv_static_pie}" NORV_LINKS_STATIC_PIE)
  if(NORV_LINKS_STATIC_PIE)
    set(norv_link static-pie)
  else()
    norv_check_link("${norv_static}" NORV_LINKS_STATIC)
    if(NORV_LINKS_STATIC)
      set(norv_link static)
    else()
      set(norv_link default)
    endif()
  endif()
else()
  set(norv_link ${NORV_LINK})
endif()

if(norv_link STREQUAL "static-pie")
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(NORV_PROGRAM_LINK ${norv_static_pie})
elseif(norv_link STREQUAL "static")
  set(NORV_PROGRAM_LINK ${norv_static})
elseif(NOT norv_link STREQUAL "default")
  message(FATAL_ERROR "NORV_LINK: unknown value '${NORV_LINK}'")
endif()

# Smaller, where the linker offers it: unused sections dropped, and relative relocations
# packed (a static PIE holds tens of kilobytes of them). Packed ones only with glibc 2.36 or
# later, whose start-up applies them: an older static PIE would start with them unapplied.
include(CheckCXXSourceCompiles)
if(NOT NORV_SANITIZE)
  norv_check_link("${NORV_PROGRAM_LINK};-Wl,--gc-sections" NORV_LINKS_GC_SECTIONS)
  if(NORV_LINKS_GC_SECTIONS)
    list(APPEND NORV_PROGRAM_LINK -Wl,--gc-sections)
  endif()
  set(CMAKE_REQUIRED_FLAGS -fPIE)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${NORV_PROGRAM_LINK} -Wl,-z,pack-relative-relocs)
  check_cxx_source_compiles([[
#include <cstdlib>
#if !defined(__GLIBC__) || !__GLIBC_PREREQ(2, 36)
#error no packed relative relocations
#endif
int main() { return 0; }
]] NORV_LINKS_RELR FAIL_REGEX "pack-relative-relocs.*ignored")
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NORV_LINKS_RELR)
    list(APPEND NORV_PROGRAM_LINK -Wl,-z,pack-relative-relocs)
  endif()
endif()
# A PE file holds the time it was linked, and a checksum that covers it; without the time, two
# builds of the same sources give the same norv.exe.
if(WIN32)
  norv_check_link("${NORV_PROGRAM_LINK};-Wl,--no-insert-timestamp" NORV_LINKS_NO_TIMESTAMP)
  if(NORV_LINKS_NO_TIMESTAMP)
    list(APPEND NORV_PROGRAM_LINK -Wl,--no-insert-timestamp)
  endif()
endif()
message(STATUS "norv is linked: ${norv_link} (${NORV_PROGRAM_LINK})")
