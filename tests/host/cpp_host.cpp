// A C++ host built against dozova.h and the import library.
#include <stdio.h>
#include <string.h>

#include "dozova.h"

// Checks the version text and two file lookups from C++, and exits with 1 if one fails.
int main() {
    char version[8];
    int failures = 0;
    // A null buffer asks for the length, which counts the terminating NUL as sizeof does.
    if (dozova_version(nullptr, 0) != static_cast<int>(sizeof DOZOVA_VERSION_TEXT)) ++failures;
    dozova_version(version, sizeof version);
    if (strcmp(version, DOZOVA_VERSION_TEXT) != 0) ++failures;
    if (!is_a_file("C:\\windows\\win.ini")) ++failures;
    if (!is_a_file_w(L"\\\\?\\C:\\windows\\win.ini")) ++failures;
    printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
    return failures ? 1 : 0;
}
