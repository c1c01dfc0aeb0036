/* dozova from C: the library's version, a path probe, the decimal
   separator, a setting stored and read back; with the argument "open", the
   file-open dialog. Build it in the unpacked archive's folder, for example
   with mingw-w64:
     i686-w64-mingw32-gcc -I include examples/c/demo.c lib/libdozova.a -o demo.exe
   or with MSVC:  cl /I include examples\c\demo.c lib\dozova.lib
   From a 64-bit archive: x86_64-w64-mingw32-gcc and lib/libdozova64.a, or
   lib\dozova64.lib. Put bin\dozova.dll (dozova64.dll for a 64-bit build)
   beside demo.exe. */
#include <stdio.h>
#include <string.h>

#include "dozova.h"

int main(int argc, char** argv) {
    char version[8];
    char separator[8];
    char windows_folder[] = "C:\\windows";
    dozova_version(version, (int)sizeof version);
    printf("dozova %s\n", version);
    printf("C:\\windows is %sa directory\n", is_a_directory(windows_folder) ? "" : "not ");
    if (decimal_pt(separator, (int)sizeof separator) > 0) printf("decimal separator: %s\n", separator);
    if (put_kiv_settings_double("Demo ratio", 1.5) == -1)
        printf("stored Demo ratio, read back %g\n", get_kiv_settings_double("Demo ratio", 0.0));
    if (argc > 1 && strcmp(argv[1], "open") == 0) {
        char files[8192];
        /* The caption titles the error boxes; the dialog keeps its own title. */
        if (commdlg_open(NULL, "dozova demo", OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                         "Text files|*.txt|All files|*.*", 0, NULL, sizeof files, files, 0)) {
            /* A multi-selection: the folder, then each name; one file: its path. */
            for (const char* p = files; *p; p += strlen(p) + 1) printf("%s\n", p);
        } else {
            printf("no file chosen\n");
        }
    }
    return 0;
}
