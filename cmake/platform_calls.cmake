# The library's calls of the system as platform/calls.list gives them, made
# into one header of tables for the code that declares, forwards, fakes and
# allows them. Configure runs again when the list changes.

set(dozova_platform_calls_file ${CMAKE_CURRENT_LIST_DIR}/../platform/calls.list)

# Writes out_file with:
# - DOZOVA_PLATFORM_CALLS(X): X(name, can fail, result, (parameters),
#   (arguments), body, failure) for each call, its body the forwarder's
#   statement, failure what it gives when it fails (a call that cannot,
#   a zero of its result);
# - DOZOVA_PLATFORM_TEXT_CALLS(X): X(stem) for each call listed with both an
#   A and a W form (MessageBox for MessageBoxA and MessageBoxW);
# - DOZOVA_PLATFORM_IMPORTS(X): X("DLL", "function") for each Win32 function
#   a forwarder calls.
# Stops, naming the line, on one it cannot read.
function(write_platform_calls_header out_file)
  file(STRINGS ${dozova_platform_calls_file} lines REGEX "^[^#]")
  set(calls "")
  set(imports "")
  set(names)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([A-Z0-9]+)[ \t]+([^ \t]+)[ \t]+([^=]+[^= \t])([ \t]+=>[ \t]+(.+))?$")
      message(FATAL_ERROR "platform/calls.list: \"${line}\" is not a DLL, a failure or -, a call and what it does")
    endif()
    set(dll ${CMAKE_MATCH_1})
    set(failure "${CMAKE_MATCH_2}")
    set(can_fail true)
    if(failure STREQUAL "-")
      set(can_fail false)
    endif()
    set(declaration "${CMAKE_MATCH_3}")
    set(forward "${CMAKE_MATCH_5}")
    if(NOT declaration MATCHES "^(.*[^A-Za-z0-9_])([A-Za-z_][A-Za-z0-9_]*)\\((.*)\\)$")
      message(FATAL_ERROR "platform/calls.list: \"${declaration}\" is not a result, a name and its parameters")
    endif()
    string(STRIP "${CMAKE_MATCH_1}" result)
    set(name ${CMAKE_MATCH_2})
    set(parameters "${CMAKE_MATCH_3}")
    # Each parameter's name, the last word of its declaration.
    set(arguments "")
    if(NOT parameters STREQUAL "")
      string(REPLACE "," ";" pieces "${parameters}")
      foreach(piece IN LISTS pieces)
        if(NOT piece MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
          message(FATAL_ERROR "platform/calls.list: ${name}'s parameter \"${piece}\" has no name")
        endif()
        list(APPEND arguments ${CMAKE_MATCH_1})
      endforeach()
    endif()
    string(REPLACE ";" ", " arguments "${arguments}")
    if(forward STREQUAL "")
      if(dll STREQUAL "COM")
        message(FATAL_ERROR "platform/calls.list: ${name}, a method, says nothing of what it calls")
      endif()
      set(forward "::${name}(${arguments})")
    endif()
    if(result STREQUAL "void")
      set(body "${forward};")
    else()
      set(body "return ${forward};")
    endif()
    if(NOT can_fail)
      set(failure "static_cast<${result}>(0)")
    endif()
    string(APPEND calls "    X(${name}, ${can_fail}, ${result}, (${parameters}), (${arguments}), ${body}, ${failure}) \\\n")
    if(NOT dll STREQUAL "COM")
      string(REGEX MATCHALL "::[A-Za-z_][A-Za-z0-9_]*\\(" called "${forward}")
      foreach(function IN LISTS called)
        string(REGEX REPLACE "^::(.*)\\($" "\\1" function "${function}")
        string(APPEND imports "    X(\"${dll}.DLL\", \"${function}\") \\\n")
      endforeach()
    endif()
    list(APPEND names ${name})
  endforeach()
  set(text_calls "")
  foreach(name ${names})
    if(name MATCHES "^(.+)A$")
      set(stem ${CMAKE_MATCH_1})
      list(FIND names ${stem}W wide)
      if(NOT wide EQUAL -1)
        string(APPEND text_calls " X(${stem})")
      endif()
    endif()
  endforeach()
  file(WRITE ${out_file} "// Made from platform/calls.list by cmake/platform_calls.cmake.\n#pragma once\n\n"
    "#define DOZOVA_PLATFORM_CALLS(X) \\\n${calls}\n"
    "#define DOZOVA_PLATFORM_TEXT_CALLS(X)${text_calls}\n\n"
    "#define DOZOVA_PLATFORM_IMPORTS(X) \\\n${imports}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dozova_platform_calls_file})
endfunction()
