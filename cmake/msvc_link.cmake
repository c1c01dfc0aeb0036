# How an MSVC-style linker (link, lld-link) links dozova.dll (dozova64.dll);
# included by the top-level CMakeLists.txt. No default libraries: the
# library has no C runtime, and exports/msvc_runtime.cpp gives what the
# compiler and linker expect of one. The DLL names its PDB by file name
# alone (/PDBALTPATH); /Brepro makes the PDB's GUID a hash of the contents,
# and the DLL's time stamp is 0.
target_link_options(dozova PRIVATE
  /NODEFAULTLIB /ENTRY:dll_entry
  /DEBUG /PDBALTPATH:%_PDB%
  /OPT:REF /OPT:ICF /INCREMENTAL:NO /Brepro /timestamp:0 /MANIFEST:NO)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The table of exception handlers the library registers, which is empty.
  target_link_options(dozova PRIVATE /SAFESEH)
endif()
if(CMAKE_LINKER MATCHES "lld-link")
  # lld-link makes the objects' relative paths absolute against this, in
  # place of the build folder.
  target_link_options(dozova PRIVATE /PDBSOURCEPATH:C:/dozova)
endif()
# lld-link names and numbers the export table its own way; the list's way,
# which link gives, is the interface.
if(CMAKE_LINKER MATCHES "lld-link")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(TARGET dozova POST_BUILD
    COMMAND Python3::Interpreter ${dozova_SOURCE_DIR}/cmake/export_table.py $<TARGET_FILE:dozova> ${dozova_export_name}
      ${CMAKE_LINKER}
    VERBATIM)
endif()
