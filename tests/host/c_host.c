/* A C host built against dozova.h and the import library. */
#include <stdio.h>
#include <string.h>

#include "dozova.h"

/* Calls a sample of the exports from plain C, counts the wrong answers and turns the count into
   one summary line and the exit code. The settings checks depend on their order, as each get reads
   what an earlier put stored. */
int main(void) {
    char version[8];
    char separator[8];
    char path[] = "C:\\windows\\";
    int failures = 0;
    dozova_version(version, (int)sizeof version);
    if (strcmp(version, DOZOVA_VERSION_TEXT) != 0) ++failures;
    if (!is_a_directory(path) || strcmp(path, "C:\\windows\\") != 0) ++failures;
    if (is_a_file("C:\\windows")) ++failures;
    if (!is_uppercase('Q') || is_lowercase('Q') || !is_mixed_case('q', 'Q')) ++failures;
    if (decimal_pt(separator, (int)sizeof separator) != 2) ++failures;
    /* The gets below pass 1.0, a value not stored here, so getting that back instead of 0.25
       counts as a failure. */
    if (put_kiv_settings_double("C host", 0.25) != -1) ++failures;
    if (get_kiv_settings_double("C host", 1.0) != 0.25) ++failures;
    /* The UTF-16 companions: the same value, and a name no code page has. */
    if (get_kiv_settings_double_w(L"C host", 1.0) != 0.25) ++failures;
    if (put_kiv_settings_double_w(L"C host \x0100", 0.5) != -1) ++failures;
    if (get_kiv_settings_double_w(L"C host \x0100", 1.0) != 0.5) ++failures;
    if (!is_a_directory_w(L"C:\\windows\\") || is_a_file_w(L"C:\\windows")) ++failures;
    printf("C host: version %s, separator %s\n", version, separator);
    printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
    return failures ? 1 : 0;
}
