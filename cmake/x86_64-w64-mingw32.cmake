# Cross-build for 64-bit Windows (x86-64) with Debian's mingw-w64: dozova64.dll.
set(triple x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
