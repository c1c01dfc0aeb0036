#pragma once
#include "version_numbers.h"

// The version text, such as "1.05", and its terminator.
constexpr int version_text_size = sizeof DOZOVA_VERSION_TEXT;

// Writes the version text, cut to buffer_size - 1 characters, into buffer and
// NULs to the end of its buffer_size bytes. A size below 1, or a null buffer,
// writes nothing and gives version_text_size; otherwise gives buffer_size.
int copy_version_text(char* buffer, int buffer_size);
