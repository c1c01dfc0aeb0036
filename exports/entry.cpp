#include <windows.h>

#include "dialogs/kept_state.h"

// The library sets nothing up. When a host unloads it with FreeLibrary
// (reserved null), what the dialogs keep is freed. At the process's exit
// (reserved not null) the other threads have been ended wherever they were,
// one may have held the heap, and nothing is freed.
extern "C" BOOL WINAPI dll_entry(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) release_kept_state();
    return TRUE;
}
