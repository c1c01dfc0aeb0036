// A text of one width for a call of the other: the dialogs' UTF-16 texts
// (the picker's, the tuning record's) and the A exports' texts in the user's
// code page. Each copy is a heap block that the guard given holds; null when
// it cannot be made.
#pragma once
#include <windows.h>

#include "platform/heap_guard.h"
#include "platform/platform.h"

// The code-page text in UTF-16.
inline const wchar_t* wide_copy(const char* text, heap_block_guard& copy) {
    int units = platform::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return nullptr;
    copy.block = platform::heap_alloc(static_cast<size_t>(units) * sizeof(wchar_t));
    wchar_t* wide = static_cast<wchar_t*>(copy.block);
    if (wide == nullptr || platform::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, units) != units) return nullptr;
    return wide;
}

// The UTF-16 text in the code page, a character it lacks as the system's
// nearest: for a text the user reads, such as a title.
inline const char* code_page_copy(const wchar_t* text, heap_block_guard& copy) {
    int bytes = platform::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return nullptr;
    copy.block = platform::heap_alloc(static_cast<size_t>(bytes));
    char* narrow = static_cast<char*>(copy.block);
    if (narrow == nullptr || platform::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, bytes, nullptr, nullptr) != bytes)
        return nullptr;
    return narrow;
}

// A tuning record's text in the width of C: itself, or a code-page copy.
// False when the copy cannot be made; a null text is null.
inline bool text_in_width(const wchar_t* text, heap_block_guard&, const wchar_t** out) {
    *out = text;
    return true;
}
inline bool text_in_width(const wchar_t* text, heap_block_guard& copy, const char** out) {
    *out = text != nullptr ? code_page_copy(text, copy) : nullptr;
    return text == nullptr || *out != nullptr;
}
