#!/usr/bin/env python3
"""The DLL and the PDB that GNU ld wrote for it, made ready to ship.

- The DLL: ld marks an image without .debug sections as having its debug
  information stripped into a .DBG file (IMAGE_FILE_DEBUG_STRIPPED), and a
  debugger that believes it (dbghelp under Wine does) looks for that file
  and never reads the CodeView record that names the PDB. The mark goes.
- The PDB: ld names each module by its object file's absolute path, writes
  its working folder and the PDB's path into the linker's module, and
  stamps the PDB with the time of the link. Those paths are made relative to
  the build folder and the stamp is set from the PDB's GUID (which ld
  derives from the image with --build-id, and which, with the age, is all a
  debugger matches against the DLL); then the multi-stream file is written
  again, its streams in order.

The layout it rewrites was measured on GNU ld 2.40: it stops, saying what it
met, for another ld or a PDB whose streams are not laid out as that one's.

    debug_symbols.py DLL PDB BUILD_FOLDER LINKER
"""
import os
import re
import struct
import subprocess
import sys

MEASURED_LINKER = re.compile(r"^GNU ld \(GNU Binutils[^)]*\) 2\.40\b")
PDB_VERSION_VC70 = 20000404
DBI_VERSION_V70 = 19990903
DBI_HEADER_BYTES = 64

MAGIC = b"Microsoft C/C++ MSF 7.00\r\n\x1aDS\x00\x00\x00"
PDB_STREAM, DBI_STREAM = 1, 3
NIL_STREAM = 0xFFFFFFFF
IMAGE_FILE_DEBUG_STRIPPED = 0x200


def blocks_for(size, block_size):
    return 0 if size == NIL_STREAM else (size + block_size - 1) // block_size


def read_msf(data):
    if data[:32] != MAGIC:
        raise ValueError("not a PDB (MSF 7.00) file")
    block_size, _, _, directory_bytes, _, block_map = struct.unpack_from("<6I", data, 32)

    def block(index):
        return data[index * block_size:(index + 1) * block_size]

    directory_blocks = struct.unpack_from("<%dI" % blocks_for(directory_bytes, block_size), block(block_map))
    directory = b"".join(block(i) for i in directory_blocks)[:directory_bytes]
    count = struct.unpack_from("<I", directory)[0]
    sizes = struct.unpack_from("<%dI" % count, directory, 4)
    at = 4 + 4 * count
    streams = []
    for size in sizes:
        n = blocks_for(size, block_size)
        indices = struct.unpack_from("<%dI" % n, directory, at)
        at += 4 * n
        streams.append(None if size == NIL_STREAM else b"".join(block(i) for i in indices)[:size])
    return block_size, streams


def write_msf(block_size, streams):
    # Blocks 1 and 2 of every interval of block_size blocks hold the two free
    # block maps; the data goes around them.
    def is_map_block(index):
        return index % block_size in (1, 2)

    next_block = [3]

    def allocate(n):
        taken = []
        while len(taken) < n:
            if not is_map_block(next_block[0]):
                taken.append(next_block[0])
            next_block[0] += 1
        return taken

    placed = []  # (first byte's block list, bytes)
    directory = struct.pack("<I", len(streams))
    directory += b"".join(struct.pack("<I", NIL_STREAM if s is None else len(s)) for s in streams)
    for stream in streams:
        indices = allocate(blocks_for(NIL_STREAM if stream is None else len(stream), block_size))
        directory += struct.pack("<%dI" % len(indices), *indices)
        placed.append((indices, stream or b""))
    directory_blocks = allocate(blocks_for(len(directory), block_size))
    placed.append((directory_blocks, directory))
    block_map = allocate(1)
    block_map_bytes = struct.pack("<%dI" % len(directory_blocks), *directory_blocks)
    if len(block_map_bytes) > block_size:
        raise ValueError("the stream directory does not fit one block map")
    placed.append((block_map, block_map_bytes))
    count = next_block[0]
    if count % block_size in (1, 2):
        count += 3 - count % block_size  # the last interval's maps belong to the file

    out = bytearray(count * block_size)
    for indices, data in placed:
        for n, index in enumerate(indices):
            chunk = data[n * block_size:(n + 1) * block_size]
            out[index * block_size:index * block_size + len(chunk)] = chunk
    # The free block map, a bit per block (1: free), laid over the first map
    # block of each interval in turn; both maps alike.
    intervals = (count + block_size - 1) // block_size
    free = bytearray(b"\xff" * max(intervals * block_size, (count + 7) // 8))
    for index in range(count):
        free[index // 8] &= ~(1 << (index % 8)) & 0xFF
    for interval in range(intervals):
        for which in (1, 2):
            index = interval * block_size + which
            out[index * block_size:(index + 1) * block_size] = free[interval * block_size:(interval + 1) * block_size]
    struct.pack_into("<6I", out, 32, block_size, 1, count, len(directory), 0, block_map[0])
    out[:32] = MAGIC
    return bytes(out)


S_ENVBLOCK = 0x113D


def relative(text, prefix):
    """A path under the build folder made relative to it; the folder itself is "."."""
    if text == prefix[:-1]:
        return b"."
    return text[len(prefix):] if text.startswith(prefix) else text


def relative_symbols(symbols, prefix):
    """A module's symbol records with the linker's environment block (its
    working folder, the PDB's path) made relative to prefix."""
    out = bytearray(symbols[:4])  # the signature
    at = 4
    while at < len(symbols):
        length, kind = struct.unpack_from("<HH", symbols, at)
        record = symbols[at:at + 2 + length]
        if kind == S_ENVBLOCK:
            texts = record[5:].rstrip(b"\0").split(b"\0")
            body = record[4:5] + b"".join(relative(t, prefix) + b"\0" for t in texts) + b"\0"
            body += b"\0" * (-(4 + len(body)) % 4)
            record = struct.pack("<HH", 2 + len(body), kind) + body
        out += record
        at += 2 + length
    return bytes(out)


def relative_modules(dbi, streams, prefix):
    """The DBI stream with each module's two names, and the paths in its
    symbols, made relative to prefix; the modules' streams are rewritten."""
    header = DBI_HEADER_BYTES
    module_info_size = struct.unpack_from("<i", dbi, 24)[0]
    modules = dbi[header:header + module_info_size]
    rewritten = bytearray()
    at = 0
    while at < len(modules):
        names_at = at + 64
        name_end = modules.index(b"\0", names_at)
        object_end = modules.index(b"\0", name_end + 1)
        fixed = bytearray(modules[at:names_at])
        stream, symbol_bytes = struct.unpack_from("<HI", fixed, 34)
        if stream != 0xFFFF and symbol_bytes >= 4:
            data = streams[stream]
            symbols = relative_symbols(data[:symbol_bytes], prefix)
            streams[stream] = symbols + data[symbol_bytes:]
            struct.pack_into("<I", fixed, 36, len(symbols))
        names = [relative(modules[names_at:name_end], prefix), relative(modules[name_end + 1:object_end], prefix)]
        record = bytes(fixed) + names[0] + b"\0" + names[1] + b"\0"
        record += b"\0" * (-len(record) % 4)
        rewritten += record
        at = object_end + 1
        at += -at % 4
    out = bytearray(dbi[:header]) + rewritten + dbi[header + module_info_size:]
    struct.pack_into("<i", out, 24, len(rewritten))
    return bytes(out)


def without_stripped_mark(image):
    header = struct.unpack_from("<I", image, 0x3C)[0] + 4  # past "PE\0\0"
    characteristics = struct.unpack_from("<H", image, header + 18)[0]
    out = bytearray(image)
    struct.pack_into("<H", out, header + 18, characteristics & ~IMAGE_FILE_DEBUG_STRIPPED)
    return bytes(out)


def check_linker(linker):
    version = subprocess.run([linker, "--version"], capture_output=True, text=True).stdout.splitlines()
    met = version[0] if version else "nothing"
    if not MEASURED_LINKER.search(met):
        sys.exit("debug_symbols.py: the PDB layout this rewrites was measured on GNU ld 2.40; %s says %r. "
                 "Check what it writes (README: The source) before changing this step." % (linker, met))


def check_layout(path, streams):
    """Stops unless the PDB is laid out as GNU ld 2.40 writes it."""
    def stop(what):
        sys.exit("debug_symbols.py: %s is not laid out as GNU ld 2.40 writes a PDB: %s" % (path, what))
    if len(streams) <= DBI_STREAM or streams[PDB_STREAM] is None or streams[DBI_STREAM] is None:
        stop("%d streams, without a PDB or DBI stream" % len(streams))
    pdb_version = struct.unpack_from("<I", streams[PDB_STREAM])[0]
    if pdb_version != PDB_VERSION_VC70:
        stop("PDB stream version %d, not %d" % (pdb_version, PDB_VERSION_VC70))
    dbi = streams[DBI_STREAM]
    signature, version = struct.unpack_from("<iI", dbi)
    module_info_size = struct.unpack_from("<i", dbi, 24)[0]
    if signature != -1 or version != DBI_VERSION_V70:
        stop("DBI signature %d, version %d, not -1 and %d" % (signature, version, DBI_VERSION_V70))
    if module_info_size <= 0 or DBI_HEADER_BYTES + module_info_size > len(dbi):
        stop("a module list of %d bytes in a DBI stream of %d" % (module_info_size, len(dbi)))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    dll, path, build_folder, linker = sys.argv[1:]
    check_linker(linker)
    with open(dll, "rb") as f:
        image = f.read()
    with open(dll, "wb") as f:
        f.write(without_stripped_mark(image))
    with open(path, "rb") as f:
        block_size, streams = read_msf(f.read())
    check_layout(path, streams)
    pdb = bytearray(streams[PDB_STREAM])
    pdb[4:8] = pdb[12:16]  # the stamp: the GUID's first four bytes
    streams[PDB_STREAM] = bytes(pdb)
    prefix = (os.path.realpath(build_folder) + "/").encode()
    streams[DBI_STREAM] = relative_modules(streams[DBI_STREAM], streams, prefix)
    with open(path, "wb") as f:
        f.write(write_msf(block_size, streams))


if __name__ == "__main__":
    main()
