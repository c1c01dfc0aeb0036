# Cross-build for 64-bit Windows (x86-64) the MSVC way: dozova64.dll from clang-cl and lld-link.
set(triple x86_64-pc-windows-msvc)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/clang-cl.cmake)
