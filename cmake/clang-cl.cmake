# What the MSVC-style builds share; the toolchain files of each target set
# triple and CMAKE_SYSTEM_PROCESSOR, then include this. On Windows it is
# Visual Studio's cl and link, from a developer prompt of the target's
# bitness; elsewhere clang-cl and lld-link, with which mingw-w64's
# headers stand in for the Windows SDK's, and the SDK's import libraries are
# made from mingw-w64's by llvm-dlltool (cmake/msvc_sdk_libraries.cmake),
# which writes them as MSVC-style linkers need them on x86: safe for /SAFESEH.
if(CMAKE_HOST_WIN32)
  # Visual Studio's tools, for the bitness of the developer prompt.
  set(CMAKE_C_COMPILER cl)
  set(CMAKE_CXX_COMPILER cl)
  return()
endif()
set(CMAKE_SYSTEM_NAME Windows)
find_program(CMAKE_C_COMPILER NAMES clang-cl clang-cl-14 PATHS /usr/lib/llvm-14/bin REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES clang-cl clang-cl-14 PATHS /usr/lib/llvm-14/bin REQUIRED)
find_program(CMAKE_LINKER NAMES lld-link lld-link-14 REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES llvm-rc llvm-rc-14 REQUIRED)
find_program(CMAKE_MT NAMES llvm-mt llvm-mt-14 REQUIRED)
find_program(CMAKE_AR NAMES llvm-lib llvm-lib-14 REQUIRED)
# ARM64 has no mingw-w64 of its own here: the x86-64 headers serve it, as
# they are written for every architecture, and the x86-64 import libraries
# give the system DLLs' names.
if(triple STREQUAL "i686-pc-windows-msvc")
  set(mingw_triple i686-w64-mingw32)
  set(architecture -D_X86_=1)
  set(sdk_machine i386)
elseif(triple STREQUAL "aarch64-pc-windows-msvc")
  set(mingw_triple x86_64-w64-mingw32)
  set(architecture -D_ARM64_=1)
  set(sdk_machine arm64)
else()
  set(mingw_triple x86_64-w64-mingw32)
  set(architecture -D_AMD64_=1)
  set(sdk_machine i386:x86-64)
endif()
# mingw-w64's headers in MSVC mode want the macros the SDK's windows.h would
# define and the GNU extensions they are written with. Their Windows 7 shell
# helpers take __uuidof of interfaces they give no GUID in MSVC mode: the
# headers are read as of Vista, which is all the library needs.
string(JOIN " " msvc_compile_flags --target=${triple} -imsvc /usr/${mingw_triple}/include ${architecture}
  -D__USE_MINGW_ANSI_STDIO=0 /clang:-fgnuc-version=4.2.1 -D_WIN32_WINNT=0x0600 -DNTDDI_VERSION=0x06000000)
set(CMAKE_C_FLAGS_INIT "${msvc_compile_flags}")
set(CMAKE_CXX_FLAGS_INIT "${msvc_compile_flags}")
set(CMAKE_RC_FLAGS_INIT "-I /usr/${mingw_triple}/include")
include(${CMAKE_CURRENT_LIST_DIR}/msvc_sdk_libraries.cmake)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
