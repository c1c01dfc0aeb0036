# The library's sources that include no system header, relative to the source
# root: the Windows build links them into the DLL, and native/ builds them with
# the machine's own compiler for unit tests, fuzzing and benchmarks.
set(dozova_text_core_sources
  exports/version_text.cpp
  errors/dialog_error_text.cpp
  dialogs/filter_list.cpp
  dialogs/introsort.cpp
  dialogs/file_selection.cpp
  queries/path_text.cpp)
