# The release archives, made from what scripts/build wrote into dist/:
#   cmake -DDIST=<dist folder> -DOUT=<folder for the archives> -P cmake/package.cmake
# writes dozova-<version>-win32.zip, dozova-<version>-win64.zip and SHA256SUMS
# into OUT, with zip. Each archive holds one folder of its name. The same files
# give the same bytes: every entry has the release's date from CHANGELOG.md,
# the same permissions and a fixed order.
cmake_minimum_required(VERSION 3.20)
get_filename_component(source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
foreach(required DIST OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "package.cmake needs -D${required}=<folder>")
  endif()
endforeach()

find_program(ZIP zip REQUIRED)

# The newest changelog entry: "## 1.05 (2026-12-22)".
file(STRINGS ${source_root}/CHANGELOG.md newest REGEX "^## " LIMIT_COUNT 1)
if(NOT newest MATCHES "^## ${dozova_version_text} \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
  message(FATAL_ERROR "CHANGELOG.md's newest entry is not \"## ${dozova_version_text} (date)\": ${newest}")
endif()
set(release_date ${CMAKE_MATCH_1})

set(documents ${source_root}/README.md ${source_root}/LICENSE ${source_root}/CHANGELOG.md)
set(win32_files dozova.dll dozova.pdb dozova.h dozova.lib libdozova.a dozova.def dozova.bas dozova-host.exe)
set(win64_files dozova64.dll dozova64.pdb dozova.h dozova64.lib libdozova64.a dozova64.def dozova.bas dozova-host64.exe)

set(stage ${OUT}/package-stage)
file(REMOVE_RECURSE ${stage})
set(sums "")
foreach(platform win32 win64)
  set(name dozova-${dozova_version_text}-${platform})
  file(MAKE_DIRECTORY ${stage}/${name})
  set(files)
  foreach(file ${${platform}_files})
    list(APPEND files ${DIST}/${file})
  endforeach()
  foreach(file ${files} ${documents})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "missing ${file}: run scripts/build first")
    endif()
    get_filename_component(base ${file} NAME)
    file(COPY_FILE ${file} ${stage}/${name}/${base})
    file(CHMOD ${stage}/${name}/${base} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  # Every entry dated the release's midnight, in UTC, which zip writes as the
  # entries' local time; -X leaves out the extra fields that would carry the
  # staged files' access and change times, -D the folder's own entry.
  set(entries)
  foreach(file ${files} ${documents})
    get_filename_component(base ${file} NAME)
    list(APPEND entries ${name}/${base})
  endforeach()
  list(SORT entries)
  execute_process(COMMAND touch -d "${release_date} 00:00:00 UTC" ${entries}
    WORKING_DIRECTORY ${stage} RESULT_VARIABLE status)
  if(status EQUAL 0)
    file(REMOVE ${OUT}/${name}.zip)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -q -X -D ${OUT}/${name}.zip ${entries}
      WORKING_DIRECTORY ${stage} RESULT_VARIABLE status)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not write ${OUT}/${name}.zip")
  endif()
  file(SHA256 ${OUT}/${name}.zip sum)
  string(APPEND sums "${sum}  ${name}.zip\n")
endforeach()
file(REMOVE_RECURSE ${stage})
file(WRITE ${OUT}/SHA256SUMS "${sums}")
message(STATUS "${OUT}: dozova-${dozova_version_text}-win32.zip, dozova-${dozova_version_text}-win64.zip, SHA256SUMS")
