# How GNU ld links dozova.dll (dozova64.dll), and the import library for
# mingw-w64 hosts; included by the top-level CMakeLists.txt.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(entry_symbol dll_entry)
  set(export_link_options)
else()
  set(entry_symbol _dll_entry@12)
  # The library registers no exception handler: marked so, no handler of a
  # host's can be taken for one of its own.
  set(export_link_options -Wl,--kill-at -Wl,--disable-stdcall-fixup -Wl,--no-seh)
endif()
target_link_options(dozova PRIVATE
  -nostdlib -s
  ${export_link_options}
  -Wl,-e,${entry_symbol}
  -Wl,--no-insert-timestamp
  -Wl,--disable-runtime-pseudo-reloc)
target_link_libraries(dozova PRIVATE ${system_libraries})

# The import library for mingw-w64 hosts: on x86 their stdcall references
# (_name@bytes) bound to the undecorated exports.
set(import_library lib${dozova_name}.a)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(dlltool_kill_at --kill-at)
endif()
add_custom_command(OUTPUT ${dozova_BINARY_DIR}/${import_library}
  COMMAND ${CMAKE_DLLTOOL} --input-def ${export_list} --dllname ${dozova_export_name}
    ${dlltool_kill_at} --temp-prefix ${dozova_name} --deterministic-libraries --output-lib ${import_library}
  DEPENDS ${export_list}
  WORKING_DIRECTORY ${dozova_BINARY_DIR})
