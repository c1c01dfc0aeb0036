# The interface as exports/exports.list gives it, and the files made from it:
# the export lists (.def) the link and the import libraries take, and the
# tests' table of the interface. Configure runs again when the list changes.

set(dozova_export_list_file ${CMAKE_CURRENT_LIST_DIR}/../exports/exports.list)

# Reads the list into dozova_exports (the names, in the order of their
# ordinals) and, for each NAME, dozova_export_NAME_twin ("-" for none),
# _result and _arguments; stops on an entry out of order or of an unknown
# kind, or a twin that is not listed or does not name it back.
function(read_export_list)
  file(STRINGS ${dozova_export_list_file} lines REGEX "^[^#]")
  set(names)
  set(expected 1)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields ordinal name twin result)
    if(NOT ordinal STREQUAL expected)
      message(FATAL_ERROR "exports.list: ${name} has ordinal ${ordinal}; the next one is ${expected}")
    endif()
    foreach(kind ${result} ${fields})
      if(NOT kind MATCHES "^(pointer|integer|floating)$")
        message(FATAL_ERROR "exports.list: ${name} names the kind \"${kind}\"")
      endif()
    endforeach()
    list(APPEND names ${name})
    set(dozova_export_${name}_twin ${twin} PARENT_SCOPE)
    set(dozova_export_${name}_result ${result} PARENT_SCOPE)
    set(dozova_export_${name}_arguments ${fields} PARENT_SCOPE)
    set(twin_of_${name} ${twin})
    math(EXPR expected "${expected} + 1")
  endforeach()
  foreach(name ${names})
    set(twin ${twin_of_${name}})
    if(NOT twin STREQUAL "-" AND NOT twin_of_${twin} STREQUAL name)
      message(FATAL_ERROR "exports.list: the twin of ${name} is ${twin}, whose twin is \"${twin_of_${twin}}\"")
    endif()
  endforeach()
  set(dozova_exports ${names} PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dozova_export_list_file})
endfunction()

# The bytes an export's arguments take on the x86 stack.
function(export_argument_bytes name out)
  set(bytes 0)
  foreach(kind ${dozova_export_${name}_arguments})
    if(kind STREQUAL "floating")
      math(EXPR bytes "${bytes} + 8")
    else()
      math(EXPR bytes "${bytes} + 4")
    endif()
  endforeach()
  set(${out} ${bytes} PARENT_SCOPE)
endfunction()

# An export list for the library named library, of the machine X86, x64 or
# ARM64: on x86 with DECORATED, each name with its argument bytes
# (dozova_version@8), as GNU ld and dlltool take it; else the names alone, as
# x86-64, ARM64 and MSVC-style linkers have them.
function(write_export_def out_file library machine)
  cmake_parse_arguments(arg "DECORATED" "" "" ${ARGN})
  # Its first lines tell a user how to make an import library of it for its
  # machine, with the tools as Debian names them: for mingw-w64 hosts its dlltool
  # (llvm-mingw's, llvm-dlltool, for ARM64), for MSVC-style linkers llvm-dlltool
  # or Visual Studio's lib.
  get_filename_component(def_name ${out_file} NAME)
  string(TOLOWER ${library} dll)
  get_filename_component(base ${dll} NAME_WE)
  string(TOLOWER ${machine} lib_machine)
  if(machine STREQUAL "X86")
    set(mingw_dlltool "i686-w64-mingw32-dlltool -m i386")
    set(llvm_dlltool "llvm-dlltool -m i386")
    set(for "x86 (32-bit)")
  elseif(machine STREQUAL "x64")
    set(mingw_dlltool "x86_64-w64-mingw32-dlltool -m i386:x86-64")
    set(llvm_dlltool "llvm-dlltool -m i386:x86-64")
    set(for "x86-64")
  else()
    set(mingw_dlltool "llvm-dlltool -m arm64")
    set(llvm_dlltool "llvm-dlltool -m arm64")
    set(for "ARM64")
  endif()
  if(arg_DECORATED)
    set(kill_at " -k")
    set(text "; ${dll}'s exports for ${for} hosts, each with the bytes of its stdcall arguments (dozova_version@8).\n")
  else()
    set(kill_at "")
    set(text "; ${dll}'s exports for ${for} hosts.\n")
  endif()
  set(commands
    "${mingw_dlltool}${kill_at} -d ${def_name} -l lib${base}.a"
    "${llvm_dlltool}${kill_at} -d ${def_name} -l ${base}.lib"
    "lib /def:${def_name} /machine:${lib_machine} /out:${base}.lib")
  string(APPEND text "; An import library of them, with your tools' command:\n")
  foreach(command IN LISTS commands)
    string(APPEND text ";   ${command}\n")
  endforeach()
  if(arg_DECORATED)
    string(APPEND text "; -k binds each decorated name to the undecorated export the DLL has. Without it\n"
      "; the import library asks the DLL for dozova_version@8, and the host does not start.\n")
  endif()
  string(APPEND text "LIBRARY \"${library}\"\nEXPORTS\n")
  set(ordinal 1)
  foreach(name ${dozova_exports})
    set(symbol ${name})
    if(arg_DECORATED)
      export_argument_bytes(${name} bytes)
      set(symbol ${name}@${bytes})
    endif()
    string(APPEND text "    ${symbol} @${ordinal}\n")
    math(EXPR ordinal "${ordinal} + 1")
  endforeach()
  file(WRITE ${out_file} "${text}")
endfunction()

# The tests' table of the interface: DOZOVA_EXPORTS(X) calls
# X(ordinal, name, "twin", result, argument kinds...) for each export, twin
# "" for none; DOZOVA_EXPORT_COUNT counts them.
function(write_export_table_header out_file)
  list(LENGTH dozova_exports count)
  set(text "// Made from exports/exports.list by cmake/export_list.cmake.\n#pragma once\n")
  string(APPEND text "#define DOZOVA_EXPORT_COUNT ${count}\n#define DOZOVA_EXPORTS(X) \\\n")
  set(ordinal 1)
  foreach(name ${dozova_exports})
    set(twin ${dozova_export_${name}_twin})
    if(twin STREQUAL "-")
      set(twin "")
    endif()
    string(REPLACE ";" ", " arguments "${dozova_export_${name}_arguments}")
    string(APPEND text "    X(${ordinal}, ${name}, \"${twin}\", ${dozova_export_${name}_result}, ${arguments}) \\\n")
    math(EXPR ordinal "${ordinal} + 1")
  endforeach()
  string(APPEND text "\n")
  file(WRITE ${out_file} "${text}")
endfunction()

# Any other x86 export list (name@bytes) as x86-64 has it: each name without
# its argument size, the ordinals (" @1") kept. Writes in_file so changed to
# out_file and reconfigures when in_file changes.
function(write_x86_64_export_list in_file out_file)
  file(READ ${in_file} exports)
  string(REGEX REPLACE "([A-Za-z_][A-Za-z0-9_]*)@[0-9]+" "\\1" exports "${exports}")
  file(WRITE ${out_file} "${exports}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${in_file})
endfunction()
