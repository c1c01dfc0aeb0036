// Every system call of the library goes through these functions, one for
// each line of platform/calls.list, named and declared as the Win32 call it
// stands for. The shipped library forwards each one unchanged to Win32
// (platform_win32.cpp); tests link a fake in its place that can make any
// call fail and counts what was acquired and released.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "platform/heap.h"
#include "platform_calls.h"

namespace platform {

#define DOZOVA_DECLARE_CALL(name, can_fail, result, parameters, arguments, body, failure) result name parameters;
DOZOVA_PLATFORM_CALLS(DOZOVA_DECLARE_CALL)
#undef DOZOVA_DECLARE_CALL

}  // namespace platform
