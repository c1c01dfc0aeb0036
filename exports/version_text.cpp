/*
 * Copies one constant text into a caller's buffer.
 */
#include "exports/version_text.h"

static const char version_text[version_text_size] = DOZOVA_VERSION_TEXT;

int copy_version_text(char* buffer, int buffer_size) {
    if (buffer_size < 1 || buffer == nullptr) return version_text_size;
    int i = 0;
    for (; i < buffer_size - 1 && version_text[i] != '\0'; ++i) buffer[i] = version_text[i];
    // Runs at least once: size 3 gets "1." and a NUL.
    for (; i < buffer_size; ++i) buffer[i] = '\0';
    return buffer_size;
}
