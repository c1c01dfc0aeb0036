#!/usr/bin/env python3
"""Runs a compiler or linker of the MSVC-style build with the source and
build folders' absolute paths in its arguments made relative to the build
folder, where Ninja runs it: the build folder's own as they are, the source
folder's through "source", the build folder's link to it. clang-cl records
its command line in the debug information (LF_BUILDINFO) and lld-link its
own in the PDB (S_ENVBLOCK); so both are the same in any folder, and so are
the PDB, its GUID and the DLL that carries the GUID.
Arguments: the source folder, the build folder, then the command."""
import os
import subprocess
import sys

source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
tool, *arguments = sys.argv[3:]


def relative(argument):
    # The build folder may lie in the source folder, so it goes first.
    argument = argument.replace(build + "/", "").replace(build, ".")
    return argument.replace(source + "/", "source/").replace(source, "source")


sys.exit(subprocess.call([tool] + [relative(argument) for argument in arguments]))
