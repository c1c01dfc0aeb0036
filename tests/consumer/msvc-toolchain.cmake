# Hosts built the MSVC way on this machine: clang-cl and lld-link, with
# mingw-w64's headers standing in for the Windows SDK's, and the import
# libraries given in CONSUMER_LIBRARIES (kernel32 and the msvcrt.dll stand-in)
# for the SDK's and the runtime's. CONSUMER_TARGET: i686 or x86_64.
set(CMAKE_SYSTEM_NAME Windows)
if(CONSUMER_TARGET STREQUAL "i686")
  set(CMAKE_SYSTEM_PROCESSOR x86)
  set(architecture -D_X86_=1)
else()
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
  set(architecture -D_AMD64_=1)
endif()
find_program(CMAKE_C_COMPILER NAMES clang-cl clang-cl-14 PATHS /usr/lib/llvm-14/bin REQUIRED)
find_program(CMAKE_LINKER NAMES lld-link REQUIRED)
find_program(CMAKE_MT NAMES llvm-mt llvm-mt-14 REQUIRED)
string(JOIN " " CMAKE_C_FLAGS_INIT --target=${CONSUMER_TARGET}-pc-windows-msvc
  -imsvc /usr/${CONSUMER_TARGET}-w64-mingw32/include ${architecture} -D__USE_MINGW_ANSI_STDIO=0
  /clang:-fgnuc-version=4.2.1 /Zl /GS-)
string(JOIN " " libraries ${CONSUMER_LIBRARIES})
set(CMAKE_C_STANDARD_LIBRARIES "${libraries}" CACHE STRING "The libraries every program links")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
