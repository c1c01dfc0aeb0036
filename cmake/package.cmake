# The release archives, made from what scripts/build wrote into dist/:
#   cmake -DDIST=<dist folder> -DOUT=<folder for the archives> -P cmake/package.cmake
# writes dozova-<version>-win32.zip, dozova-<version>-win64.zip and SHA256SUMS
# into OUT. Each archive holds one folder of its name. The same files give
# the same bytes: every entry has the release's date from CHANGELOG.md, the
# same permissions and a fixed order.
cmake_minimum_required(VERSION 3.20)
get_filename_component(source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
foreach(required DIST OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "package.cmake needs -D${required}=<folder>")
  endif()
endforeach()

# The newest changelog entry: "## 1.05 (2026-12-22)".
file(STRINGS ${source_root}/CHANGELOG.md newest REGEX "^## " LIMIT_COUNT 1)
if(NOT newest MATCHES "^## ${dozova_version_text} \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
  message(FATAL_ERROR "CHANGELOG.md's newest entry is not \"## ${dozova_version_text} (date)\": ${newest}")
endif()
set(release_date ${CMAKE_MATCH_1})

set(documents ${source_root}/README.md ${source_root}/LICENSE ${source_root}/CHANGELOG.md)
set(win32_files dozova.dll dozova.h dozova.lib libdozova.a dozova.def dozova.bas dozova-host.exe)
set(win64_files dozova64.dll dozova.h dozova64.lib libdozova64.a dozova64.def dozova.bas dozova-host64.exe)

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
  file(CHMOD ${stage}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}/${name}.zip --format=zip
      "--mtime=${release_date} 00:00:00 UTC" ${name}
    WORKING_DIRECTORY ${stage} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not write ${OUT}/${name}.zip")
  endif()
  file(SHA256 ${OUT}/${name}.zip sum)
  string(APPEND sums "${sum}  ${name}.zip\n")
endforeach()
file(REMOVE_RECURSE ${stage})
file(WRITE ${OUT}/SHA256SUMS "${sums}")
message(STATUS "${OUT}: dozova-${dozova_version_text}-win32.zip, dozova-${dozova_version_text}-win64.zip, SHA256SUMS")
