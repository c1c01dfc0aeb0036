// The version copy for any size: exactly buffer_size bytes written.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "exports/version_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The signed byte gives sizes from -128 to 127, so zero and negative sizes are tried as well.
    int buffer_size = static_cast<int8_t>(data[0]);
    // One byte even for sizes below 1, so there is a fill byte to find unchanged after the
    // refusal.
    size_t room = buffer_size > 0 ? static_cast<size_t>(buffer_size) : 1;
    char* buffer = static_cast<char*>(malloc(room));
    memset(buffer, data[1], room);
    int result = copy_version_text(buffer, buffer_size);
    if (buffer_size < 1) {
        if (result != 5 || buffer[0] != static_cast<char>(data[1])) abort();
    } else {
        if (result != buffer_size || buffer[buffer_size - 1] != '\0') abort();
        // Size 3 must give "1." and a NUL; size 8 gives "1.05" and four NULs.
        for (int i = 0; i < buffer_size - 1; ++i)
            if (buffer[i] != (i < 4 ? "1.05"[i] : '\0')) abort();
    }
    free(buffer);
    return 0;
}
