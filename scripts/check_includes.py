#!/usr/bin/env python3
"""Checks that the layers of the tree include only downwards.

- the toolkit (vxControls) includes nothing of the IDE or the compiler;
- the toolkit's C interface for vexa programs (vxcapi) sits on top of the
  toolkit: it includes nothing of the IDE or the compiler, and nothing but
  itself includes it;
- the compiler (src, symbols) includes nothing of the toolkit or the IDE
  (debugger and intel among it), and its modules run one way: base <- lexer
  <- pp <- parse <- run <- symbols <- mir <- backend <- docs <- project <-
  cimport <- modules <- driver <- commands (PASSES), the driver being the
  only one that includes every pass;
- the runtime includes nothing of the IDE, the toolkit or the compiler;
- operating-system headers appear only in platform/ and in the runtime, the
  compiled programs' own system layer;
- a shared module below core/ (SHARED) includes only base/, so the toolkit
  may use it.

Prints each violation as "file:line: rule: include" and exits 1 when there
is any, or when a folder of src/ is missing from PASSES (a module without a
place in the layers would be checked against none). Tests, benchmarks and
fuzz targets are harnesses, not layers, and are not checked.
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

IDE = ("core", "mainwin", "panels", "dialogs", "design", "documents", "keysdlg", "debugger", "intel")
TOOLKIT = ("vxControls",)
CAPI = ("vxcapi",)
COMPILER = ("src", "symbols")
RUNTIME = ("runtime",)
CHECKED = IDE + TOOLKIT + CAPI + COMPILER + RUNTIME + ("base", "platform", "apps")

# Modules that live below core/ but depend on nothing beyond base/ and are
# built as libraries of their own: the ordered TOML reader serves the
# toolkit's report files as well as the IDE's settings and projects.
SHARED = ("core/tomlget",)

# The compiler's modules from the bottom up; a module may include its own
# folder (with its sub-folders, as symbols/ has them) and any module before
# it.
PASSES = ("src/base", "src/lexer", "src/pp", "src/parse", "src/run", "symbols", "src/mir", "src/backend", "src/docs",
          "src/project", "src/cimport", "src/modules", "src/driver", "src/commands")

OS_HEADERS = re.compile(
    r"^(unistd|fcntl|dirent|dlfcn|pthread|windows|winsock2|io|direct|poll|termios|spawn|pwd|grp|sched|"
    r"semaphore|syslog|netdb|signal|sys/.*|arpa/.*|netinet/.*|mach/.*|mach-o/.*)\.h$|^filesystem$|^csignal$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def top(path):
    return path.split("/", 1)[0]


def shared(path):
    return any(path.startswith(m + "/") for m in SHARED)


def compiler_module(path):
    for m in PASSES:
        if path == m or path.startswith(m + "/"):
            return m
    if path.startswith("src/"):
        return "src/" + path.split("/")[1] if path.count("/") >= 1 else None
    return None


def rules(src, inc, system):
    """The rules `src` breaks by including `inc`."""
    broken = []
    s = top(src)
    if system:
        # The runtime is the compiled programs' own system layer: it links
        # nothing but the C library, so it cannot reach platform/.
        if OS_HEADERS.match(inc) and s not in ("platform", "runtime"):
            broken.append("OS header outside platform/")
        return broken
    i = top(inc)
    if shared(src) and i != "base" and not shared(inc):
        broken.append("shared module includes more than base/")
    if shared(inc):
        return broken
    if s in TOOLKIT and (i in IDE or i in COMPILER):
        broken.append("toolkit includes the IDE or the compiler")
    if s in CAPI and (i in IDE or i in COMPILER):
        broken.append("toolkit's C interface includes the IDE or the compiler")
    if i in CAPI and s not in CAPI:
        broken.append("only the C interface itself includes vxcapi/")
    if s in COMPILER and (i in IDE or i in TOOLKIT):
        broken.append("compiler includes the toolkit or the IDE")
    if s in RUNTIME and (i in IDE or i in TOOLKIT or i in COMPILER):
        broken.append("runtime includes the IDE, the toolkit or the compiler")
    if s in COMPILER and i in COMPILER:
        a, b = compiler_module(src), compiler_module(inc)
        if a in PASSES and b in PASSES and PASSES.index(b) > PASSES.index(a):
            broken.append("compiler pass includes a later one (%s -> %s)" % (a, b))
    return broken


def unplaced_folders():
    """The folders of src/ that PASSES does not name."""
    src = os.path.join(ROOT, "src")
    return ["src/" + d for d in sorted(os.listdir(src))
            if os.path.isdir(os.path.join(src, d)) and "src/" + d not in PASSES]


def main():
    failures = ["%s: folder of the compiler missing from PASSES" % d for d in unplaced_folders()]
    for folder in CHECKED:
        base = os.path.join(ROOT, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".c", ".cc")):
                    continue
                full = os.path.join(dirpath, name)
                src = os.path.relpath(full, ROOT).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        system, inc = m.group(1) == "<", m.group(2)
                        for rule in rules(src, inc, system):
                            failures.append("%s:%d: %s: %s" % (src, n, rule, inc))
    for e in failures:
        print(e)
    if failures:
        print("check_includes: %d violation(s) of the layer rules" % len(failures))
        return 1
    print("check_includes: layers ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
