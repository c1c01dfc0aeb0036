/* Prints the version the DLL gives and the one the header declares, and
   exits 0 when they agree and a directory probe answers. */
#include <stdio.h>
#include <string.h>

#include "dozova.h"

int main(void) {
    char text[16];
    char windows[] = "C:\\windows";
    dozova_version(text, (int)sizeof text);
    printf("%s %s %d\n", text, DOZOVA_VERSION_TEXT, is_a_directory(windows));
    return strcmp(text, DOZOVA_VERSION_TEXT) == 0 && is_a_directory(windows) == 1 ? 0 : 1;
}
