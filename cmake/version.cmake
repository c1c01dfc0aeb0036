# The library's version, written here once: three numbers, from which the
# build makes the version resource, dozova_version's text, the CMake
# package's and the pkg-config file's version, and scripts/package the
# archives' names; the suite holds every mention in the docs to it.
#
# How they show (the user's guide says the same, under "Versions"):
# - the text, "1.05": the major number, a full stop, then ten times the minor
#   number plus the patch number, in two digits at least. It is what
#   dozova_version and DOZOVA_VERSION_TEXT give, and the version that CMake
#   and pkg-config compare (find_package(dozova 1.05), pkg-config
#   --atleast-version=1.05), which read the part after the full stop as one
#   number, 5: in the same order as the three numbers.
# - the version resource, 1.0.5.0: major, minor, patch and 0, in its fixed
#   file and product version and, written "1, 0, 5, 0", in its FileVersion
#   and ProductVersion strings.
# - dozova.h's DOZOVA_VERSION_MAJOR, _MINOR and _PATCH: 1, 0, 5.
# Each release adds one to the patch number, which after 9 goes back to 0
# and adds one to the minor number: 1.05, 1.06, ... 1.09, then 1.10
# (1.1.0.0). A release that a host built for the last one cannot take
# starts the next major number: 2.00 (2.0.0.0).
set(dozova_version_major 1)
set(dozova_version_minor 0)
set(dozova_version_patch 5)
if(dozova_version_patch GREATER 9)
  message(FATAL_ERROR "the patch number ${dozova_version_patch} is past 9: add one to the minor number instead")
endif()
math(EXPR dozova_version_release "${dozova_version_minor} * 10 + ${dozova_version_patch}")
if(dozova_version_release LESS 10)
  set(dozova_version_release "0${dozova_version_release}")
endif()
set(dozova_version_text "${dozova_version_major}.${dozova_version_release}")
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
