// One guard per kind of system resource, each releasing what it holds when the
// scope ends. A guard is made with the resource just acquired (OLE's acquires
// it itself), or empty, to be filled through an out-parameter of the call
// that acquires it (an item list, a name, a text copy); releasing an empty
// one does nothing. It cannot be copied, so what it holds is released once.
#pragma once
#include "common/uncopyable.h"
#include "platform/platform.h"

// OLE initialised for one shell-folder operation, and uninitialised at its end
// when the initialisation succeeded. A thread already in the multithreaded
// apartment answers RPC_E_CHANGED_MODE: COM is set up there, the Favorites
// lookup and the old-style browser work in it, and there is nothing to undo.
struct ole_initialization_guard : uncopyable {
    HRESULT status;
    ole_initialization_guard() : status(platform::OleInitialize(nullptr)) {}
    ~ole_initialization_guard() {
        if (SUCCEEDED(status)) platform::OleUninitialize();
    }
    bool failed() const { return FAILED(status) && status != RPC_E_CHANGED_MODE; }
};

// An item list allocated by the shell with the task allocator; null is allowed.
struct item_list_guard : uncopyable {
    LPITEMIDLIST list;
    explicit item_list_guard(LPITEMIDLIST acquired) : list(acquired) {}
    ~item_list_guard() { platform::CoTaskMemFree(list); }
};

struct shell_allocator_guard : uncopyable {
    IMalloc* allocator;
    explicit shell_allocator_guard(IMalloc* acquired) : allocator(acquired) {}
    ~shell_allocator_guard() { platform::malloc_release(allocator); }
};

// An item list allocated through a given shell allocator.
struct allocator_item_list_guard : uncopyable {
    IMalloc* allocator;
    LPITEMIDLIST list;
    allocator_item_list_guard(IMalloc* owner, LPITEMIDLIST acquired) : allocator(owner), list(acquired) {}
    ~allocator_item_list_guard() { platform::malloc_free(allocator, list); }
};

struct registry_key_guard : uncopyable {
    HKEY key;
    explicit registry_key_guard(HKEY acquired) : key(acquired) {}
    ~registry_key_guard() { platform::RegCloseKey(key); }
};

struct find_handle_guard : uncopyable {
    HANDLE search;
    explicit find_handle_guard(HANDLE acquired) : search(acquired) {}
    ~find_handle_guard() { platform::FindClose(search); }
};

// A text the system allocated with LocalAlloc; freeing null does nothing.
template <typename C>
struct local_text_guard : uncopyable {
    C* text;
    explicit local_text_guard(C* acquired) : text(acquired) {}
    ~local_text_guard() { platform::LocalFree(text); }
};

// A COM object this library holds one reference to; null is allowed.
struct com_object_guard : uncopyable {
    IUnknown* object;
    explicit com_object_guard(IUnknown* acquired) : object(acquired) {}
    ~com_object_guard() {
        if (object) platform::com_release(object);
    }
};

// A text the system allocated with the task allocator; freeing null does nothing.
struct task_text_guard : uncopyable {
    wchar_t* text;
    explicit task_text_guard(wchar_t* acquired) : text(acquired) {}
    ~task_text_guard() { platform::CoTaskMemFree(text); }
};

// The texts the system allocated with the task allocator for each of count
// items, in a heap array of their addresses: the texts and the array are
// freed; a null address is left alone.
struct task_text_list_guard : uncopyable {
    wchar_t** texts;
    size_t count;
    task_text_list_guard(wchar_t** acquired, size_t size) : texts(acquired), count(size) {}
    ~task_text_list_guard() {
        if (texts == nullptr) return;
        for (size_t i = 0; i < count; ++i) platform::CoTaskMemFree(texts[i]);
        platform::heap_free(texts);
    }
};
