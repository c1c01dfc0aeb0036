# The library's version, written here once. The build makes the version
# resource's numbers, dozova_version's text, the CMake package's and the
# pkg-config file's version from it, scripts/package the archives' names, and
# the suite holds every mention in the docs to it.
#
# The text is the major number, a full stop and the minor number in two
# digits: 1.05 is major 1, minor 5, and CMake and pkg-config read it as such
# (find_package(dozova 1.05), pkg-config --atleast-version=1.05). The next
# release is 1.06; a release of fixes alone adds the patch number: 1.05.1.
set(dozova_version_major 1)
set(dozova_version_minor 5)
set(dozova_version_patch 0)
if(dozova_version_minor GREATER 99)
  message(FATAL_ERROR "the minor version ${dozova_version_minor} has more than two digits")
endif()
string(LENGTH "${dozova_version_minor}" minor_digits)
if(minor_digits EQUAL 1)
  set(dozova_version_text "${dozova_version_major}.0${dozova_version_minor}")
else()
  set(dozova_version_text "${dozova_version_major}.${dozova_version_minor}")
endif()
if(NOT dozova_version_patch EQUAL 0)
  string(APPEND dozova_version_text ".${dozova_version_patch}")
endif()
# The resource's four numbers, as a list for its fixed part and dotted as
# Windows shows a file's version.
set(dozova_version_numbers "${dozova_version_major}, ${dozova_version_minor}, ${dozova_version_patch}, 0")
set(dozova_version_dotted "${dozova_version_major}.${dozova_version_minor}.${dozova_version_patch}.0")
# The copyright line of the licence, for the version block.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../LICENSE dozova_copyright REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT dozova_copyright)
  message(FATAL_ERROR "LICENSE has no line that starts with \"Copyright \"")
endif()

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
