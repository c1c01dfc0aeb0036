# The release archives, made from the three build folders' install rules,
# and the source archive, made from the tree as committed:
#   cmake -DBUILD32=<build/windows> -DBUILD64=<build/windows64> -DBUILDARM64=<build/msvc-arm64>
#         -DOUT=<folder> [-DCOMMIT=<commit>] -P cmake/package.cmake
# writes dozova-<version>-win32.zip, dozova-<version>-win64.zip,
# dozova-<version>-winarm64.zip, dozova-<version>-src.zip and SHA256SUMS
# into OUT, with zip and git. Each binary archive holds one folder of its
# name, laid out as the install rules lay it out. The same files give the
# same bytes: every entry has the release's date from CHANGELOG.md, the same
# permissions and a fixed order. The source archive is git archive's of
# COMMIT (HEAD by default), whose entries carry the commit's time: one
# commit, the same bytes. A source folder that is no git checkout of its
# own (an unpacked source archive) makes none.
cmake_minimum_required(VERSION 3.21)
get_filename_component(source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
foreach(required BUILD32 BUILD64 BUILDARM64 OUT)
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

set(stage ${OUT}/package-stage)
file(REMOVE_RECURSE ${stage})
set(sums "")
foreach(platform win32 win64 winarm64)
  set(name dozova-${dozova_version_text}-${platform})
  if(platform STREQUAL "win32")
    set(build ${BUILD32})
  elseif(platform STREQUAL "win64")
    set(build ${BUILD64})
  else()
    set(build ${BUILDARM64})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --prefix ${stage}/${name}
    OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not install ${build}: build it first (scripts/build)")
  endif()
  # Signed when a certificate is given (see scripts/sign), at the release's
  # midnight unless a timestamp server countersigns.
  if(DEFINED ENV{DOZOVA_SIGN_PFX})
    file(GLOB programs ${stage}/${name}/bin/*.dll ${stage}/${name}/bin/*.exe)
    execute_process(COMMAND date -u -d "${release_date} 00:00:00 UTC" +%s
      OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(sign_options --time ${release_time})
    if(DEFINED ENV{DOZOVA_SIGN_TIMESTAMP})
      set(sign_options --timestamp $ENV{DOZOVA_SIGN_TIMESTAMP})
    endif()
    execute_process(COMMAND ${source_root}/scripts/sign ${sign_options} ${programs} OUTPUT_QUIET
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "could not sign ${name}'s programs")
    endif()
  endif()
  # Every entry dated the release's midnight, in UTC, which zip writes as the
  # entries' local time; -X leaves out the extra fields that would carry the
  # staged files' access and change times, -D the folders' own entries.
  file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/${name}/*)
  foreach(entry ${entries})
    file(CHMOD ${stage}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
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

string(CONCAT made "dozova-${dozova_version_text}-win32.zip, dozova-${dozova_version_text}-win64.zip, "
  "dozova-${dozova_version_text}-winarm64.zip")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${source_root} rev-parse --show-prefix
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
endif()
if(GIT AND status EQUAL 0 AND prefix STREQUAL "")
  if(NOT DEFINED COMMIT)
    set(COMMIT HEAD)
  endif()
  set(name dozova-${dozova_version_text}-src)
  execute_process(COMMAND ${GIT} -C ${source_root} archive --format=zip --prefix=${name}/ --output=${OUT}/${name}.zip
    ${COMMIT} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not write ${OUT}/${name}.zip from ${COMMIT}")
  endif()
  file(SHA256 ${OUT}/${name}.zip sum)
  string(APPEND sums "${sum}  ${name}.zip\n")
  string(APPEND made ", ${name}.zip")
else()
  message(STATUS "${source_root} is no git checkout of its own: no source archive")
endif()
file(WRITE ${OUT}/SHA256SUMS "${sums}")
message(STATUS "${OUT}: ${made}, SHA256SUMS")
