#pragma once
#include <windows.h>

// The dialog's filter list for a bar-separated filter text (see
// make_filter_list); null after the out-of-memory box when the heap cannot
// supply it. The caller frees the list.
char* build_filter_list(HWND owner, const char* caption, const char* filter);
