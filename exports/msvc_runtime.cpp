// What an MSVC-style build of a DLL takes from the C runtime, which this
// library does without: built only there.
#include <windows.h>

extern "C" {

// The compiler's mark that floating point is used (the settings' doubles).
int _fltused = 0;

// The compiler's own calls, for the records it zeroes and copies whole.
// Written through volatile, so that it does not take the loops for the very
// calls they are.
#ifndef __clang__
#pragma function(memset, memcpy)
#endif
void* memset(void* target, int value, size_t size) {
    volatile unsigned char* at = static_cast<unsigned char*>(target);
    while (size-- > 0) *at++ = static_cast<unsigned char>(value);
    return target;
}

void* memcpy(void* target, const void* source, size_t size) {
    volatile unsigned char* at = static_cast<unsigned char*>(target);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    while (size-- > 0) *at++ = *from++;
    return target;
}

#ifdef _M_IX86
// The linker's table of the exception handlers the image registers, which
// Windows checks a handler against before it runs one (/SAFESEH): there are
// none here, so no handler address in the image is taken.
extern PVOID __safe_se_handler_table[];
extern BYTE __safe_se_handler_count;

// The load configuration the x86 loader reads the table from; its size names
// the fields it has, Windows XP's.
extern const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = {
    sizeof(IMAGE_LOAD_CONFIG_DIRECTORY), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    reinterpret_cast<DWORD>(__safe_se_handler_table), reinterpret_cast<DWORD>(&__safe_se_handler_count)};
#endif
}
