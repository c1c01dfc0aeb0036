"""Makes a type library with widl and gives it the same bytes in every build.

    type_library.py WIDL --win32|--win64 SOURCE.idl OUT.tlb

widl 7 records the time it ran in two of the library's custom data items,
as a text ("Created by WIDL version 7.0 at Thu Dec 31 04:49:21 2026") and as
a 32-bit count of seconds, and reads no SOURCE_DATE_EPOCH. Both go back to
the epoch, the text in the same 24 characters, so that every length and
offset stays as widl wrote it.
"""
import re
import struct
import subprocess
import sys
import time

widl, width, source, out = sys.argv[1:]
started = int(time.time())
subprocess.run([widl, width, "--nostdinc", "-t", "-o", out, source], check=True)
ended = int(time.time())
with open(out, "rb") as library:
    data = library.read()

stamp = re.compile(rb"(Created by WIDL version [^\n]* at )[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}\n")
data, texts = stamp.subn(rb"\g<1>Thu Jan  1 00:00:00 1970\n", data)
# The count is a VT_UI4 item: its type (19), then the seconds.
seconds = [m.start() for m in re.finditer(rb"\x13\x00(?=....)", data, re.DOTALL)
           if started <= struct.unpack_from("<I", data, m.start() + 2)[0] <= ended]
if texts != 1 or len(seconds) != 1:
    sys.exit(f"type_library.py: {out} has {texts} widl time texts and {len(seconds)} counts, not one of each")
data = data[:seconds[0] + 2] + struct.pack("<I", 0) + data[seconds[0] + 6:]
with open(out, "wb") as library:
    library.write(data)
