#!/usr/bin/env python3
"""Checks that the layers of the tree include only downwards.

- the toolkit (vxControls) includes nothing of the IDE or the compiler;
- the toolkit's C interface for vexa programs (vxcapi) sits on top of the
  toolkit: it includes nothing of the IDE or the compiler, and nothing but
  itself includes it;
- the compiler (src, symbols) includes nothing of the toolkit or the IDE
  (debugger and intel among it), and its modules run one way: base <- lexer
  <- pp <- parse <- run <- symbols <- mir <- backend <- docs <- toolchain <-
  cimport <- modules <- driver <- commands (PASSES), the driver being the
  only one that includes every pass;
- the sub-folders of symbols/ run one way (SYMBOLS): tables <- rtl <-
  linkage <- collect <- checker <- constants <- slices <- types <- typer <-
  members <- conversions <- operators <- typing <- calls <- resolve <-
  generics <- declarations <- construction <- values <- statements <-
  check; a folder includes, of symbols/, its own and those before it (why
  each stands where it does is in symbols/README.md);
- the runtime is C that programs link with nothing beyond the C library
  (and SDL3): it includes nothing of the tree but itself (neither base/ nor
  platform/), no C++ header, and nothing else in the tree includes it (the
  compiler knows it through its inventory, symbols/rtl);
- operating-system headers appear only in platform/ and in the runtime, the
  compiled programs' own system layer;
- base/ includes nothing of the tree but itself, and platform/ nothing but
  base/ and itself;
- the IDE's folders run one way (IDE_LEVELS): core <- debugger, design,
  intel <- dialogs, documents <- keysdlg, panels <- mainwin; a folder may
  include its own, the toolkit's, the compiler's and those of a lower
  level, not one of its own level;
- the modules of mainwin/ run one way (MAINWIN_LAYERS, why each layer
  stands where it does is in mainwin/README.md): a module (its .h and .cpp)
  includes, of mainwin/, the modules of its own layer and of those below it;
  a file of mainwin/ whose module the table does not name fails;
- an include names a path of the tree however it is written: "../x.h" and
  a name found beside the including file count as the path they reach,
  <mainwin/x.h> as mainwin/x.h; a relative include that climbs out of the
  including file's folder fails (write the path from the top instead).

--root DIR checks the tree at DIR instead of this checkout.

Prints each violation as "file:line: rule: include" and exits 1 when there
is any, or when a folder of src/ is missing from PASSES, one of symbols/
from SYMBOLS or a module of mainwin/ from MAINWIN_LAYERS (a module or
folder without a place in the layers would be checked against none).
Tests, benchmarks and fuzz targets are harnesses, not layers, and are not
checked.
"""

import os
import posixpath
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

IDE = ("core", "mainwin", "panels", "dialogs", "design", "documents", "keysdlg", "debugger", "intel")
TOOLKIT = ("vxControls",)
CAPI = ("vxcapi",)
COMPILER = ("src", "symbols")
RUNTIME = ("runtime",)
CHECKED = IDE + TOOLKIT + CAPI + COMPILER + RUNTIME + ("base", "platform", "apps")

# The IDE's folders from the bottom up; folders of one level do not include
# each other.
IDE_LEVELS = (("core",), ("debugger", "design", "intel"), ("dialogs", "documents"), ("keysdlg", "panels"),
              ("mainwin",))

# The compiler's modules from the bottom up; a module may include its own
# folder (with its sub-folders, as symbols/ has them) and any module before
# it.
PASSES = ("src/base", "src/lexer", "src/pp", "src/parse", "src/run", "symbols", "src/mir", "src/backend", "src/docs",
          "src/toolchain", "src/cimport", "src/modules", "src/driver", "src/commands")

# The sub-folders of symbols/ from the bottom up. A folder includes, of
# symbols/, only itself and the folders before it.
SYMBOLS = ("tables", "rtl", "linkage", "collect", "checker", "constants", "slices", "types", "typer", "members",
           "conversions", "operators", "typing", "calls", "resolve", "generics", "declarations", "construction",
           "values", "statements", "check")

# The modules of mainwin/ (a module is name.h with name.cpp) by layer, from
# the bottom up. A module includes, of mainwin/, its own layer and those
# below it; mainwin/README.md says what each layer holds and why it stands
# where it does.
MAINWIN_LAYERS = (
    ("record", ("main_window", "hooks", "window_ids", "window_state", "breakpoints", "command_calls")),
    ("frame", ("layout", "status", "startpage")),
    ("documents", ("buffers", "buffer_save", "editing", "intel_window")),
    ("designers", ("designer_common", "designer_surface", "designer_code", "designer_codehalf", "designer_files",
                   "designer_resources", "designer_reports", "designer_items", "designer_fields", "designer_glyphs",
                   "designer_languages")),
    ("settings", ("settings_apply", "themes", "designer_themes", "keys", "session", "projects", "project_dialogs",
                  "instance", "startup_config")),
    ("panels", ("picker", "findbar", "find_in_files", "help", "output_window")),
    ("build", ("build_cmds",)),
    ("commands", ("commands", "menus")),
    ("start", ("construct", "entry", "selftest_runner")),
)

OS_HEADERS = re.compile(
    r"^(unistd|fcntl|dirent|dlfcn|pthread|windows|winsock2|io|direct|poll|termios|spawn|pwd|grp|sched|"
    r"semaphore|syslog|netdb|signal|sys/.*|arpa/.*|netinet/.*|mach/.*|mach-o/.*)\.h$|^filesystem$|^csignal$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def top(path):
    return path.split("/", 1)[0]


def ide_level(folder):
    for n, level in enumerate(IDE_LEVELS):
        if folder in level:
            return n
    return None


def mainwin_layer(path):
    """The module of a file of mainwin/ and its layer's place, else None for
    a path outside mainwin/ or a module the table does not name."""
    parts = path.split("/")
    if len(parts) != 2 or parts[0] != "mainwin":
        return None
    module = parts[1].rsplit(".", 1)[0]
    for n, (_, modules) in enumerate(MAINWIN_LAYERS):
        if module in modules:
            return module, n
    return None


def resolve(src, inc, system, root):
    """The path of the tree an include names, or None for a header outside
    the checked folders (the C and C++ libraries, SDL, the system's own, a
    module's public folder found through the build's include path)."""
    if system:
        return inc if top(inc) in CHECKED and "/" in inc else None
    here = posixpath.dirname(src)
    if inc.startswith(("./", "../")) or os.path.exists(os.path.join(root, here, inc)):
        return posixpath.normpath(posixpath.join(here, inc))
    path = posixpath.normpath(inc)
    # Anything else is found through an include folder of the build (the
    # runtime's include/), which is no layer of its own.
    return path if top(path) in CHECKED and "/" in path else None


def compiler_module(path):
    for m in PASSES:
        if path == m or path.startswith(m + "/"):
            return m
    if path.startswith("src/"):
        return "src/" + path.split("/")[1] if path.count("/") >= 1 else None
    return None


def symbols_place(path):
    """The sub-folder of symbols/ that holds `path` and its place in the
    order, else None (a folder SYMBOLS does not name is reported as such)."""
    parts = path.split("/")
    if len(parts) <= 2 or parts[0] != "symbols" or parts[1] not in SYMBOLS:
        return None
    return parts[1], SYMBOLS.index(parts[1])


def rules(src, written, system, root="."):
    """The rules `src` breaks by including `written` (as the include line
    writes it)."""
    broken = []
    s = top(src)
    inc = resolve(src, written, system, root)
    if inc is None:
        # The runtime is the compiled programs' own system layer: it links
        # nothing but the C library, so it cannot reach platform/.
        if OS_HEADERS.match(written) and s not in ("platform", "runtime"):
            broken.append("OS header outside platform/")
        if s in RUNTIME and system and "." not in written:
            broken.append("runtime includes a C++ header")
        return broken
    here = posixpath.dirname(src)
    if not system and ".." in written.split("/") and not inc.startswith(here + "/"):
        broken.append("relative include climbs out of its folder")
    i = top(inc)
    if s == "base" and i != "base":
        broken.append("base/ includes more than itself")
    if s == "platform" and i not in ("base", "platform"):
        broken.append("platform/ includes more than base/")
    a, b = ide_level(s), ide_level(i)
    if a is not None and b is not None and s != i and b >= a:
        broken.append("IDE folder includes one of its own level or above (%s -> %s)" % (s, i))
    if s in TOOLKIT and (i in IDE or i in COMPILER):
        broken.append("toolkit includes the IDE or the compiler")
    if s in CAPI and (i in IDE or i in COMPILER):
        broken.append("toolkit's C interface includes the IDE or the compiler")
    if i in CAPI and s not in CAPI:
        broken.append("only the C interface itself includes vxcapi/")
    if s in COMPILER and (i in IDE or i in TOOLKIT):
        broken.append("compiler includes the toolkit or the IDE")
    if s in RUNTIME and i not in RUNTIME:
        broken.append("runtime includes more than itself")
    if i in RUNTIME and s not in RUNTIME:
        broken.append("only the runtime itself includes runtime/")
    if s in COMPILER and i in COMPILER:
        a, b = compiler_module(src), compiler_module(inc)
        if a in PASSES and b in PASSES and PASSES.index(b) > PASSES.index(a):
            broken.append("compiler pass includes a later one (%s -> %s)" % (a, b))
    a, b = symbols_place(src), symbols_place(inc)
    if a and b and b[1] > a[1]:
        broken.append("symbols/ folder includes one not below it (%s -> %s)" % (a[0], b[0]))
    a, b = mainwin_layer(src), mainwin_layer(inc)
    if a and b and b[1] > a[1]:
        broken.append("mainwin/ module includes a higher layer (%s: %s -> %s: %s)" %
                      (MAINWIN_LAYERS[a[1]][0], a[0], MAINWIN_LAYERS[b[1]][0], b[0]))
    return broken


def unplaced_folders(root):
    """The folders of src/ that PASSES does not name, those of symbols/
    that SYMBOLS does not and the files of mainwin/ whose module
    MAINWIN_LAYERS does not, each with what it is and the list it is
    missing from."""
    found = []
    for parent, names, listed in (("src", PASSES, "PASSES"), ("symbols", ["symbols/" + f for f in SYMBOLS], "SYMBOLS")):
        base = os.path.join(root, parent)
        if not os.path.isdir(base):
            continue
        for d in sorted(os.listdir(base)):
            if os.path.isdir(os.path.join(base, d)) and parent + "/" + d not in names:
                found.append((parent + "/" + d, "folder of the compiler", listed))
    # mainwin/ has no sub-folders: its layers are the table's, not folders.
    base = os.path.join(root, "mainwin")
    if os.path.isdir(base):
        for name in sorted(os.listdir(base)):
            path = "mainwin/" + name
            if os.path.isdir(os.path.join(base, name)) or (name.endswith((".h", ".cpp")) and not mainwin_layer(path)):
                found.append((path, "module of mainwin/", "MAINWIN_LAYERS"))
    return found


def main(argv):
    root = ROOT
    if len(argv) == 3 and argv[1] == "--root":
        root = os.path.abspath(argv[2])
    elif len(argv) != 1:
        print("usage: check_includes.py [--root DIR]", file=sys.stderr)
        return 2
    failures = ["%s: %s missing from %s" % place for place in unplaced_folders(root)]
    for folder in CHECKED:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".c", ".cc")):
                    continue
                full = os.path.join(dirpath, name)
                src = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        system, inc = m.group(1) == "<", m.group(2)
                        for rule in rules(src, inc, system, root):
                            failures.append("%s:%d: %s: %s" % (src, n, rule, inc))
    for e in failures:
        print(e)
    if failures:
        print("check_includes: %d violation(s) of the layer rules" % len(failures))
        return 1
    print("check_includes: layers ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
