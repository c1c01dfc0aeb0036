# Cross-build for Windows on ARM (ARM64) the MSVC way: dozova64.dll for
# native ARM64 hosts, from clang-cl and lld-link.
set(triple aarch64-pc-windows-msvc)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
include(${CMAKE_CURRENT_LIST_DIR}/clang-cl.cmake)
