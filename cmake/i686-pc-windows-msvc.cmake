# Cross-build for 32-bit Windows (x86) the MSVC way: dozova.dll from clang-cl and lld-link.
set(triple i686-pc-windows-msvc)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/clang-cl.cmake)
