# The Windows SDK's import libraries for the system DLLs the library and its
# tools link, made from mingw-w64's: each import it names (__imp__Name@8 on
# x86, __imp_Name on x86-64) into an export list, which llvm-dlltool makes an
# MSVC-style import library for sdk_machine (ARM64's from x86-64's names).
# They go into the build folder, and CMAKE_<LANG>_STANDARD_LIBRARIES names
# them.
find_program(llvm_nm NAMES llvm-nm llvm-nm-14 REQUIRED)
find_program(llvm_dlltool NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
if(mingw_triple STREQUAL "i686-w64-mingw32")
  set(import_prefix "__imp__")
else()
  set(import_prefix "__imp_")
endif()
set(sdk_folder ${CMAKE_BINARY_DIR}/sdk-libraries)
file(MAKE_DIRECTORY ${sdk_folder})
set(sdk_libraries)
foreach(system_dll kernel32 user32 comdlg32 shell32 ole32 advapi32)
  set(library ${sdk_folder}/${system_dll}.lib)
  set(mingw_library /usr/${mingw_triple}/lib/lib${system_dll}.a)
  if(NOT EXISTS ${mingw_library})
    message(FATAL_ERROR "no ${mingw_library}: the MSVC-style build makes its import libraries from mingw-w64's")
  endif()
  # Made again whenever what it is made from changes: mingw-w64's library,
  # this file, or the tools; a change of either file runs the configure step.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mingw_library} ${CMAKE_CURRENT_LIST_FILE})
  file(SHA256 ${mingw_library} input_hash)
  file(SHA256 ${CMAKE_CURRENT_LIST_FILE} rule_hash)
  set(made_from "${input_hash} ${rule_hash} ${llvm_nm} ${llvm_dlltool}")
  set(made_from_file ${library}.made-from)
  set(made_before "")
  if(EXISTS ${library} AND EXISTS ${made_from_file})
    file(READ ${made_from_file} made_before)
  endif()
  if(NOT made_before STREQUAL made_from)
    execute_process(COMMAND ${llvm_nm} ${mingw_library} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    string(REGEX MATCHALL " I ${import_prefix}[^\n]+" imports "${symbols}")
    list(LENGTH imports import_count)
    # llvm-nm marks an import library's entries I; a listing without them is
    # not what this reads, and would make an empty library.
    if(NOT status EQUAL 0 OR import_count EQUAL 0)
      message(FATAL_ERROR "${llvm_nm} listed no imports (\" I ${import_prefix}...\") in ${mingw_library} "
        "(status ${status}); cannot make ${library}")
    endif()
    set(exports "LIBRARY ${system_dll}.dll\nEXPORTS\n")
    foreach(import ${imports})
      string(REPLACE " I ${import_prefix}" "" name "${import}")
      string(APPEND exports "${name}\n")
    endforeach()
    file(WRITE ${sdk_folder}/${system_dll}.def "${exports}")
    execute_process(COMMAND ${llvm_dlltool} -m ${sdk_machine} -k -d ${sdk_folder}/${system_dll}.def -l ${library}
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "could not make ${library}")
    endif()
    file(WRITE ${made_from_file} "${made_from}")
  endif()
  # Quoted: the string reaches the link's command line as it is.
  string(APPEND sdk_libraries " \"${library}\"")
endforeach()
set(CMAKE_C_STANDARD_LIBRARIES "${sdk_libraries}" CACHE STRING "The system libraries every program links")
set(CMAKE_CXX_STANDARD_LIBRARIES "${sdk_libraries}" CACHE STRING "The system libraries every program links")
