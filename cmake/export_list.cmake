# An x86 export list (name@bytes) as x86-64 has it: each name without its
# argument size, the ordinals (" @1") kept, and the LIBRARY line naming
# library when one is given. Writes in_file so changed to out_file and
# reconfigures when in_file changes.
function(write_x86_64_export_list in_file out_file)
  file(READ ${in_file} exports)
  string(REGEX REPLACE "([A-Za-z_][A-Za-z0-9_]*)@[0-9]+" "\\1" exports "${exports}")
  if(ARGC GREATER 2)
    string(REGEX REPLACE "LIBRARY [^\n]*" "LIBRARY \"${ARGV2}\"" exports "${exports}")
  endif()
  file(WRITE ${out_file} "${exports}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${in_file})
endfunction()
