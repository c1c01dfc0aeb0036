/*
 * Exports the version query with C linkage, leaving all checks to copy_version_text.
 */
#include "exports/dozova.h"
#include "exports/version_text.h"

extern "C" int DOZOVA_CALL dozova_version(char* buffer, int buffer_size) {
    return copy_version_text(buffer, buffer_size);
}
