#!/usr/bin/env python3
"""Gives a DLL that lld-link wrote the export table its export list asks for.

lld-link names the table after the output file, not after the list's
LIBRARY line, and numbers it from 0, with an empty entry at 0 before the
list's first ordinal. This writes the LIBRARY name in place of the file's
(the same name but for its case, so the same length) and makes the table
start at the first entry, numbered from 1; every export keeps its ordinal.
A table already so is left as it is. It was measured on lld-link 14, and
stops, saying what it met, for another linker version or a table laid out
neither way.

    export_table.py DLL LIBRARY_NAME LINKER
"""
import re
import struct
import subprocess
import sys

MEASURED_LINKER = re.compile(r"\bLLD 14\.")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    path, library, linker = sys.argv[1], sys.argv[2].encode(), sys.argv[3]
    version = subprocess.run([linker, "--version"], capture_output=True, text=True).stdout.strip()
    if not MEASURED_LINKER.search(version):
        sys.exit("export_table.py: the table's layout was measured on lld-link 14; %s says %r. "
                 "Check what it writes (README: Two toolchains) before changing this step." % (linker, version))
    with open(path, "rb") as f:
        image = bytearray(f.read())
    header = struct.unpack_from("<I", image, 0x3C)[0]
    sections = struct.unpack_from("<H", image, header + 6)[0]
    optional_size = struct.unpack_from("<H", image, header + 20)[0]
    optional = header + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    export_rva = struct.unpack_from("<I", image, directories)[0]
    table = optional + optional_size

    def offset(rva):
        for n in range(sections):
            size, address, _, raw = struct.unpack_from("<4I", image, table + 40 * n + 8)
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError("RVA %#x is in no section" % rva)

    directory = offset(export_rva)
    name, base, functions, names, function_rvas, _, ordinals = struct.unpack_from("<7I", image, directory + 12)
    at = offset(name)
    end = image.index(b"\0", at)
    if image[at:end].lower() != library.lower():
        raise ValueError("the table names %s, not %s" % (image[at:end], library))
    image[at:end] = library
    lld_layout = base == 0 and functions > 0 and struct.unpack_from("<I", image, offset(function_rvas))[0] == 0
    if not lld_layout and base != 1:
        sys.exit("export_table.py: %s has an export table based at %d with %d entries, neither lld-link 14's "
                 "(base 0, an empty entry 0) nor the list's (base 1)" % (path, base, functions))
    if lld_layout:
        struct.pack_into("<3I", image, directory + 16, 1, functions - 1, names)
        struct.pack_into("<I", image, directory + 28, function_rvas + 4)
        for n in range(names):
            index = offset(ordinals) + 2 * n
            struct.pack_into("<H", image, index, struct.unpack_from("<H", image, index)[0] - 1)
    with open(path, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main()
