# norv_gzip(SOURCE OUTPUT): OUTPUT is SOURCE compressed at build time, the way Debian wants
# installed documentation: gzip -9n, with no file name and no time stamp kept, so that a rebuild
# gives the same bytes.
find_program(NORV_GZIP gzip REQUIRED)
function(norv_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND ${NORV_GZIP} -9nc ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()
