// What the library keeps for the process (the Favorites path, the dialog
// record and its custom filter) starts from zero each time the DLL is loaded,
// and goes when it is unloaded: a fresh process loads it, fills that state,
// unloads it for real and loads it again. The library's calls to the dialog
// and the shell are watched by pointing its own import entries at the
// functions below; a host that loads it for each use counts its heap.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string>

#include "check.h"
#include "library.h"
#include "process_counts.h"
#include "windows_driver.h"

namespace {

// Points the module's import of dll!function at replacement; gives the entry's
// old target, or null when the module imports no such function.
void* redirect_import(HMODULE module, const char* dll, const char* function, void* replacement) {
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_NT_HEADERS* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (const IMAGE_IMPORT_DESCRIPTOR* d =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
        const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        IMAGE_THUNK_DATA* targets = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++targets) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const IMAGE_IMPORT_BY_NAME* name =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(name->Name), function) != 0) continue;
            DWORD protection;
            VirtualProtect(&targets->u1.Function, sizeof targets->u1.Function, PAGE_READWRITE, &protection);
            void* old = reinterpret_cast<void*>(targets->u1.Function);
            targets->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&targets->u1.Function, sizeof targets->u1.Function, protection, &protection);
            return old;
        }
    }
    return nullptr;
}

// What the dialog was given, and what it stores for the next call.
struct record_seen {
    DWORD struct_size;
    DWORD filter_index;
    std::string custom_filter;  // all nMaxCustFilter bytes
};
record_seen last_record;
int dialogs;

BOOL WINAPI watched_dialog(OPENFILENAMEA* record) {
    ++dialogs;
    last_record = {record->lStructSize, record->nFilterIndex,
                   std::string(record->lpstrCustomFilter, record->nMaxCustFilter)};
    // As a person who typed a pattern, picked the second filter and a file:
    // the dialog writes the pattern after the custom filter's label.
    memcpy(record->lpstrCustomFilter + strlen(record->lpstrCustomFilter) + 1, "*.dat", 6);
    record->nFilterIndex = 2;
    memcpy(record->lpstrFile, "C:\\a.txt\0", 9);
    record->nFileOffset = 3;
    return TRUE;
}

using folder_location = HRESULT(WINAPI*)(HWND, int, LPITEMIDLIST*);
folder_location shell_folder_location;
int shell_lookups;

HRESULT WINAPI watched_folder_location(HWND owner, int folder, LPITEMIDLIST* list) {
    ++shell_lookups;
    return shell_folder_location(owner, folder, list);
}

struct loaded_library {
    HMODULE module;
    commdlg_open_fn commdlg_open;
    favorites_path_fn favorites_path;
};

loaded_library load_watched() {
    HMODULE module = LoadLibraryA(dll_path().c_str());
    if (module == nullptr) return {};
    redirect_import(module, "comdlg32.dll", "GetOpenFileNameA", reinterpret_cast<void*>(watched_dialog));
    shell_folder_location = reinterpret_cast<folder_location>(redirect_import(
        module, "shell32.dll", "SHGetSpecialFolderLocation", reinterpret_cast<void*>(watched_folder_location)));
    return {module,
            reinterpret_cast<commdlg_open_fn>(reinterpret_cast<void*>(GetProcAddress(module, "commdlg_open"))),
            reinterpret_cast<favorites_path_fn>(reinterpret_cast<void*>(GetProcAddress(module, "favorites_path")))};
}

// Two calls of each stateful export, as one loading of the library sees them.
void expect_state_from_zero(const loaded_library& lib) {
    char path[MAX_PATH];
    static char file[1024];
    shell_lookups = 0;
    CHECK_EQ(lib.favorites_path(nullptr, "Load state", path), 1);
    CHECK_EQ(lib.favorites_path(nullptr, "Load state", path), 1);
    CHECK_EQ(shell_lookups, 1);  // asked once, then remembered

    dialogs = 0;
    CHECK_EQ(lib.commdlg_open(nullptr, "Load state", OFN_EXPLORER, "A|*.a|B|*.b", 0, "C:\\", sizeof file, file, 0), 1);
    CHECK_EQ(last_record.struct_size, sizeof(void*) == 8 ? 136u : 76u);
    CHECK_EQ(last_record.filter_index, 0u);
    std::string first_pair("*.a\0*.a\0", 8);  // the first type's pattern, named by itself
    first_pair.resize(512, '\0');
    CHECK_EQ(last_record.custom_filter, first_pair);
    lib.commdlg_open(nullptr, "Load state", OFN_EXPLORER, "A|*.a|B|*.b", 0, "C:\\", sizeof file, file, 0);
    CHECK_EQ(last_record.filter_index, 2u);  // what the first dialog stored
    CHECK_EQ(last_record.custom_filter.substr(0, 13), std::string("*.dat\0*.dat\0\0", 13));
    CHECK_EQ(dialogs, 2);
}

template <typename F>
F find_export(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// An empty folder for the file dialog to start in: in a folder with items,
// Wine caches what the dialog's view shows of them over the first cycles,
// as much a cycle as it drew before it was cancelled, which on a loaded
// machine may go on into both halves of the count.
const char* const empty_folder = "C:\\load-state";

// What a host that loads the library for each use does: it loads it, calls
// the exports that keep state (the file dialog, cancelled by the person
// beside; Favorites in both widths) and unloads it.
void load_call_unload(HWND owner) {
    HMODULE module = LoadLibraryA(dll_path().c_str());
    REQUIRE(module != nullptr);
    static char files[1024];
    char path[MAX_PATH];
    wchar_t wide_path[MAX_PATH];
    CHECK_EQ(find_export<commdlg_open_fn>(module, "commdlg_open")(owner, "Cycles", OFN_EXPLORER, "All|*.*", 0,
                                                                  empty_folder, sizeof files, files, 0),
             0);
    CHECK_EQ(find_export<favorites_path_fn>(module, "favorites_path")(owner, "Cycles", path), 1);
    CHECK_EQ(find_export<favorites_path_w_fn>(module, "favorites_path_w")(owner, L"Cycles", wide_path), 1);
    CHECK(FreeLibrary(module));
    CHECK(GetModuleHandleA(dll_file_name()) == nullptr);
}

}  // namespace

TEST_CASE("load state: the process-wide state starts from zero at every load") {
    REQUIRE(GetModuleHandleA(dll_file_name()) == nullptr);
    for (int load = 1; load <= 2; ++load) {
        ROW("load %d", load);
        loaded_library lib = load_watched();
        REQUIRE(lib.module != nullptr && lib.commdlg_open != nullptr && lib.favorites_path != nullptr);
        REQUIRE(shell_folder_location != nullptr);
        expect_state_from_zero(lib);
        CHECK(FreeLibrary(lib.module));
        CHECK(GetModuleHandleA(dll_file_name()) == nullptr);  // unloaded, not just released once
    }
}

TEST_CASE("load state: cycles of load, calls and FreeLibrary leave no heap block behind") {
    REQUIRE(GetModuleHandleA(dll_file_name()) == nullptr);
    CreateDirectoryA(empty_folder, nullptr);
    // The system DLLs the library loads stay loaded, as in a host that uses
    // them itself: what a cycle leaves is the library's.
    for (const char* system : {"comdlg32.dll", "shell32.dll", "ole32.dll", "advapi32.dll"})
        REQUIRE(LoadLibraryA(system) != nullptr);
    dialog_canceller person;
    HWND owner = test_owner_window();
    const int cycles = 100;
    // Two cycles first: the shell loads and caches what it needs on first use.
    load_call_unload(owner);
    load_call_unload(owner);
    // Counted after the warm-up, half-way and at the end.
    int blocks[3];
    DWORD handle_counts[3];
    person.count(&handle_counts[0], &blocks[0]);
    const int half_way = 2 + (cycles - 2) / 2;
    for (int i = 2; i < half_way; ++i) load_call_unload(owner);
    person.count(&handle_counts[1], &blocks[1]);
    for (int i = half_way; i < cycles; ++i) load_call_unload(owner);
    person.count(&handle_counts[2], &blocks[2]);
    person.stop();
    printf("    handles and heap blocks after the warm-up: %lu, %d; half-way: %lu, %d; after %d cycles: %lu, %d\n",
           handle_counts[0], blocks[0], handle_counts[1], blocks[1], cycles, handle_counts[2], blocks[2]);
    CHECK_EQ(person.cancelled(), static_cast<long>(cycles));
    const long half = half_way - 2;
    CHECK(!grows_in_both_halves(static_cast<long>(handle_counts[1]) - static_cast<long>(handle_counts[0]),
                                static_cast<long>(handle_counts[2]) - static_cast<long>(handle_counts[1]), half));
    CHECK(!grows_in_both_halves(blocks[1] - blocks[0], blocks[2] - blocks[1], half));
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 240, prepare_window); }
