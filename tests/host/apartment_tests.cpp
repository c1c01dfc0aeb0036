// The shell-folder exports on a thread in each COM apartment: they work in
// every one, the multithreaded one included, and leave COM on the thread as
// they found it. The run's main thread is put in the apartment that
// DOZOVA_APARTMENT names (none, single or multi) before any case runs: the
// Favorites path is remembered once looked up, so only the first lookup of a
// process meets OLE, and Wine's dialogs are at home on the main thread.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <stdlib.h>
#include <string.h>

#include <string>

#include "check.h"
#include "dialog_person.h"
#include "library.h"

namespace {

enum class apartment { none, single, multi };

apartment this_runs_apartment() {
    const char* name = getenv("DOZOVA_APARTMENT");
    if (name != nullptr && strcmp(name, "single") == 0) return apartment::single;
    if (name != nullptr && strcmp(name, "multi") == 0) return apartment::multi;
    return apartment::none;
}

// Puts the calling thread in the apartment; false when COM refused.
bool enter(apartment a) {
    if (a == apartment::none) return true;
    DWORD model = a == apartment::single ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
    return CoInitializeEx(nullptr, model) == S_OK;
}

// Whether COM on the calling thread is in the apartment it was put in, with
// no initialisation of the library's left over or taken away; leaves the
// thread without one.
bool com_as_entered(apartment a) {
    if (a != apartment::none) {
        // Still in the same apartment, ...
        DWORD model = a == apartment::single ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
        HRESULT again = CoInitializeEx(nullptr, model);
        if (SUCCEEDED(again)) CoUninitialize();
        if (again != S_FALSE) return false;
        // ... and once the test's own initialisation is undone, in none.
        CoUninitialize();
    }
    // Nothing initialised: the thread can join either apartment.
    HRESULT fresh = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(fresh)) CoUninitialize();
    return fresh == S_OK;
}

std::string shell_folder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
    return path;
}

const char* const caption = "Apartment";

}  // namespace

TEST_CASE("apartments: favorites_path and browse_folder answer, and COM stays as it was") {
    const apartment a = this_runs_apartment();
    REQUIRE(enter(a));

    // The first lookup of the process: through OLE and the shell.
    char favorites[MAX_PATH] = "";
    CHECK_EQ(dozova().favorites_path(test_owner_window(), caption, favorites), 1);
    CHECK_EQ(std::string(favorites), shell_folder(CSIDL_FAVORITES));

    host_buffer path(width::ansi, MAX_PATH, L'\0');
    dialog_visit visit;
    dialog_call call;
    call.which = dialog_export::browser;
    call.caption = L"Apartment";
    CHECK_EQ(call_with_person(visit, call, path), 1);
    CHECK_EQ(std::string(path.ansi()), shell_folder(CSIDL_DESKTOPDIRECTORY));

    CHECK(com_as_entered(a));
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_host); }
