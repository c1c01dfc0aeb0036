#include <windows.h>

// The library keeps no per-process or per-thread set-up: every notification
// succeeds and nothing runs.
extern "C" BOOL WINAPI dll_entry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
