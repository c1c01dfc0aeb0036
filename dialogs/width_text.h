// A text of one width for a call of the other: the A exports' texts in
// UTF-16 for the picker, and the tuning record's UTF-16 texts for the A
// dialogs. Each copy is a heap block that the guard given holds.
#pragma once
#include <windows.h>

#include "errors/outcome.h"
#include "platform/heap_guard.h"
#include "platform/platform.h"

// The code-page text in UTF-16; null when it cannot be made.
inline const wchar_t* wide_copy(const char* text, heap_block_guard& copy) {
    int units = platform::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return nullptr;
    copy.block = platform::heap_alloc(static_cast<size_t>(units) * sizeof(wchar_t));
    wchar_t* wide = static_cast<wchar_t*>(copy.block);
    if (wide == nullptr || platform::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, units) != units) return nullptr;
    return wide;
}

// A tuning record's UTF-16 text in the width of C: the text itself, or a
// copy in the code page (a character it lacks as the system's nearest: it
// is a text the user reads, such as a title), held by copy. A null text is
// null; a failure is the conversion's error, or the heap's.
inline outcome text_in_width(const wchar_t* text, heap_block_guard&, const wchar_t** out) {
    *out = text;
    return succeeded();
}
inline outcome text_in_width(const wchar_t* text, heap_block_guard& copy, const char** out) {
    *out = nullptr;
    if (text == nullptr) return succeeded();
    const int bytes = platform::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return failed_with_system_text(platform::GetLastError());
    copy.block = platform::heap_alloc(static_cast<size_t>(bytes));
    char* narrow = static_cast<char*>(copy.block);
    if (narrow == nullptr) return out_of_memory();
    if (platform::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, bytes, nullptr, nullptr) != bytes)
        return failed_with_system_text(platform::GetLastError());
    *out = narrow;
    return succeeded();
}
