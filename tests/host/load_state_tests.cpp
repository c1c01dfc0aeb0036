// What the library keeps for the process (the Favorites path, the dialog
// record and its custom filter) starts from zero each time the DLL is loaded:
// a fresh process loads it, fills that state, unloads it for real and loads
// it again. The library's calls to the dialog and the shell are watched by
// pointing its own import entries at the functions below.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string>

#include "check.h"
#include "library.h"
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

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
