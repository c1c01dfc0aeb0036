# The library's sources that include no system header, relative to the source
# root: the Windows build links them into the DLL, and native/ builds them with
# the machine's own compiler for unit tests, fuzzing and benchmarks. The rest
# of the text core is templates over the character type, in its headers, so
# that each build holds only the widths it uses.
set(dozova_text_core_sources
  exports/version_text.cpp)
