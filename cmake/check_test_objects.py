#!/usr/bin/env python3
"""Fails when a test object's compile line or unity file holds the checkout's
path, outside the include folders and file names that ccache rewrites
relative to the build folder (CCACHE_BASEDIR). Such a path ends up in the
cache's key, and a clone in another folder, as CI makes, would compile every
one of those objects again. Only the small file of paths of each test
program (tests/support/build_paths.h) may hold them.

usage: check_test_objects.py <build folder> <source folder>
"""
import json
import os
import re
import shlex
import sys

# Options whose argument is a path ccache rewrites.
PATH_OPTIONS = {"-I", "-isystem", "-iquote", "-include", "-o", "-c", "-MF", "-MT", "-MQ"}


def slips(command, roots):
    args = shlex.split(command)
    found = []
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg in PATH_OPTIONS:
            skip = True
            continue
        if any(arg.startswith(o) and len(arg) > len(o) for o in ("-I", "-isystem")):
            continue
        if any(root in arg for root in roots):
            found.append(arg)
    return found


def main():
    build, source = (os.path.realpath(a) for a in sys.argv[1:3])
    roots = {build, source}
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    test_object = re.compile(r"CMakeFiles/[^/ ]*_tests\.dir/")
    faults = []
    checked = 0
    for entry in entries:
        command = entry["command"]
        if not test_object.search(command) or "/test_paths/" in entry["file"]:
            continue
        checked += 1
        for arg in slips(command, roots):
            faults.append(f"{entry['file']}: {arg}")
        name = entry["file"]
        if not name.startswith(source + os.sep) or name.startswith(build + os.sep):
            with open(name, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if any(root in line for root in roots):
                        faults.append(f"{name}:{number}: {line.strip()}")
    if not checked:
        faults.append("no test object in compile_commands.json")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
