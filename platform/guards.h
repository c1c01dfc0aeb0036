// One guard per kind of system resource, each releasing what it holds when the
// scope ends. A guard is made only once the resource has been acquired.
#pragma once
#include "platform/platform.h"

struct ole_initialization_guard {
    ~ole_initialization_guard() { platform::OleUninitialize(); }
};

// An item list allocated by the shell with the task allocator.
struct item_list_guard {
    LPITEMIDLIST list;
    ~item_list_guard() { platform::CoTaskMemFree(list); }
};

struct shell_allocator_guard {
    IMalloc* allocator;
    ~shell_allocator_guard() { platform::malloc_release(allocator); }
};

// An item list allocated through a given shell allocator.
struct allocator_item_list_guard {
    IMalloc* allocator;
    LPITEMIDLIST list;
    ~allocator_item_list_guard() { platform::malloc_free(allocator, list); }
};

struct registry_key_guard {
    HKEY key;
    ~registry_key_guard() { platform::RegCloseKey(key); }
};

struct find_handle_guard {
    HANDLE search;
    ~find_handle_guard() { platform::FindClose(search); }
};

// A text the system allocated with LocalAlloc; freeing null does nothing.
struct local_text_guard {
    char* text;
    ~local_text_guard() { platform::LocalFree(text); }
};
