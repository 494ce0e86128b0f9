# A program whose QUIVALE_STATIC_LINK property is on (quivale-plot) links
# Debian's static archive of a library where the layers name its shared
# object: fewer objects for the dynamic loader to map and bind at every start.
# Every other program, and the layers' own compiling (include folders), sees
# the shared library.
#
# quivale_link_choice(<var> <shared> <archive>) sets <var> to what a layer
# links: <shared> (a target or a file), or for such a program lib<archive>.a
# (the shared one where Debian ships no archive); with <archive> NONE, nothing
# for such a program (a library it must never call: cairo, which only the
# charts module uses).
function(quivale_link_choice var shared archive)
  set(static "")
  if(NOT archive STREQUAL "NONE")
    find_library(QUIVALE_ARCHIVE_${archive} NAMES lib${archive}.a)
    set(static ${shared})
    if(QUIVALE_ARCHIVE_${archive})
      set(static ${QUIVALE_ARCHIVE_${archive}})
    endif()
  endif()
  set(${var} "$<IF:$<BOOL:$<TARGET_PROPERTY:QUIVALE_STATIC_LINK>>,${static},${shared}>" PARENT_SCOPE)
endfunction()
