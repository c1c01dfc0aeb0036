# The library's version, written here once. The build makes the version
# resource's numbers and dozova_version's text from it, scripts/package the
# archives' names, and the suite holds every mention in the docs to it.
set(dozova_version_major 1)
set(dozova_version_minor 0)
set(dozova_version_patch 5)
# The text is major, a full stop, then minor and patch as two digits: "1.05".
set(dozova_version_text "${dozova_version_major}.${dozova_version_minor}${dozova_version_patch}")
set(dozova_version_numbers "${dozova_version_major}, ${dozova_version_minor}, ${dozova_version_patch}, 0")

# dozova.h tells C and C++ hosts the same version; it is held to this one.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../exports/dozova.h header_version REGEX "^#define DOZOVA_VERSION_")
set(expected_header_version
  "#define DOZOVA_VERSION_MAJOR ${dozova_version_major}"
  "#define DOZOVA_VERSION_MINOR ${dozova_version_minor}"
  "#define DOZOVA_VERSION_PATCH ${dozova_version_patch}"
  "#define DOZOVA_VERSION_TEXT \"${dozova_version_text}\"")
if(NOT header_version STREQUAL expected_header_version)
  message(FATAL_ERROR "exports/dozova.h's version macros are not the version of cmake/version.cmake: "
                      "${header_version}; expected ${expected_header_version}")
endif()
