#!/usr/bin/env python3
"""Writes the vexa modules of vendor/vxControls from the C interface's headers.

Each header vxcapi/<M>.h becomes pkg/vendor/vxControls/<M>/<M>.vexa (the
common vxcapi.h goes into vxHost). The headers follow the conventions of
vxcapi/README.md: one declaration per line, `VXCAPI` before every function,
`/* = value */` after a parameter that has a default, `/* property P */` after
a control's getter and setter, and `/* The control: T */` before the functions
of the control type T.

  scripts/vxmodules.py            writes every module
  scripts/vxmodules.py --check    writes nothing; exit 1 naming each module
                                  whose checked-in text differs
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
HEADERS = os.path.join(ROOT, "vxcapi")
PKG = os.path.join(ROOT, "pkg", "vendor", "vxControls")
COMMON = "vxcapi"
BASE = "vxHost"
# Records that are handles: passed and returned as pointers, never by reference.
HANDLE_RECORDS = {"VX_FORM"}
# Records passed as lists: a pointer to the first, passed as it is (null allowed).
LIST_RECORDS = {"VXTHEME_STYLE", "VXTHEME_TYPERECIPE", "VXCOLOR_SRC"}
# Records whose vexa type a hand-written file of the module completes
# (`partial type`) with its methods.
PARTIAL_RECORDS = {"VX_VALUE"}
BY_POINTER = re.compile(r"/\*\s*by pointer\s*\*/")

SCALARS = {
    "int8_t": "byte", "uint8_t": "ubyte", "int16_t": "short", "uint16_t": "ushort",
    "int32_t": "int32", "uint32_t": "ulong", "int64_t": "longint", "uint64_t": "ulongint",
    "float": "single", "double": "double", "VXBOOL": "boolean", "size_t": "uinteger",
}

FUNC = re.compile(r"^VXCAPI\s+(?P<ret>.+?)\s*\b(?P<name>\w+)\((?P<params>.*)\);\s*(?:/\*\s*(?P<note>.*?)\s*\*/)?\s*$")
CALLBACK = re.compile(r"^typedef\s+(?P<ret>.+?)\s*\(\*(?P<name>\w+)\)\((?P<params>.*)\);")
OPAQUE = re.compile(r"^typedef\s+struct\s+(\w+)\s+(\w+);")
ALIAS = re.compile(r"^typedef\s+(\w+)\s+(\w+);")
RECORD_START = re.compile(r"^typedef\s+struct\s+(\w+)\s*\{")
RECORD_END = re.compile(r"^\}\s*(\w+);")
INCLUDE = re.compile(r'^#include\s+"vxcapi/(\w+)\.h"')
ENUM_ITEM = re.compile(r"(\w+)\s*=\s*(-?\w+)")
CONTROL = re.compile(r"^/\*\s*The control:\s*(\w+)\s*\*/")


class Module:
    def __init__(self, name):
        self.name = name
        self.imports = []
        self.lines = []  # the declarations in header order
        self.controls = []  # (type, [functions])
        self.opaque = set()
        self.records = set()
        self.callbacks = set()


def split_params(text):
    text = text.strip()
    if text in ("", "void"):
        return []
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    return [p.strip() for p in parts]


def parse_param(p):
    """(C type, name, default) of one parameter."""
    default = None
    m = re.search(r"/\*\s*=\s*(.*?)\s*\*/", p)
    if m:
        default = m.group(1)
        p = p[: m.start()].strip()
    m = re.match(r"^(.*?)(\w+)$", p)
    return m.group(1).strip(), m.group(2), default


class Types:
    """What every header declares, for the mapping of C types."""

    def __init__(self):
        self.opaque = set()
        self.records = set()
        self.callbacks = set()
        self.aliases = {}  # another name of a record: name -> record

    def base(self, ctype):
        t = ctype.replace("const", "").replace("struct", "").strip()
        stars = t.count("*")
        return t.replace("*", "").strip(), stars

    def vexa(self, ctype):
        name, stars = self.base(ctype)
        if name in SCALARS:
            return SCALARS[name] + " ptr" * stars
        if name == "void":
            return "any" + " ptr" * stars if stars else None
        if name == "char" and stars:  # a UTF-8 text ended by a zero byte
            return "zstring" + " ptr" * stars
        return name + " ptr" * stars

    def param(self, ctype, name, default):
        base, stars = self.base(ctype)
        const = ctype.strip().startswith("const")
        tail = "" if default is None else " = " + default
        if base == "VXSTRING" and stars == 1:
            return "byref %s as const string%s" % (name, tail)
        if base == "VXUSTRING" and stars == 1:
            return "byref %s as %sustring%s" % (name, "const " if const else "", tail)
        if stars == 1 and ((base in self.records and base not in HANDLE_RECORDS | LIST_RECORDS) or base in SCALARS):
            vt = base if base in self.records else SCALARS[base]
            return "byref %s as %s%s%s" % (name, "const " if const else "", vt, tail)
        if base == "char" and stars == 1:  # a UTF-8 text ended by a zero byte
            return "byval %s as %szstring ptr%s" % (name, "const " if const else "", tail)
        if base == "void" and stars == 1 and const:  # read-only bytes, as embedded data is
            return "byval %s as const any ptr%s" % (name, tail)
        return "byval %s as %s%s" % (name, self.vexa(ctype), tail)

    def result(self, ctype):
        base, stars = self.base(ctype)
        if base == "VXSTRING" and stars == 1:
            return "string"
        if base == "VXUSTRING" and stars == 1:
            return "ustring"
        return self.vexa(ctype)

    def params(self, text):
        out = []
        for p in split_params(text):
            # `/* by pointer */`: a record pointer that may be null (a row), not a reference.
            if BY_POINTER.search(p):
                ctype, name, _ = parse_param(BY_POINTER.sub("", p).strip())
                out.append("byval %s as %s" % (name, self.vexa(ctype)))
            else:
                out.append(self.param(*parse_param(p)))
        return ", ".join(out)


def paren(args):
    return "( " + args + " )" if args else "( )"


def read_header(path, types, name):
    mod = Module(name)
    record = None
    enum = None
    control = None
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    for raw in lines:
        line = raw.strip()
        m = INCLUDE.match(line)
        if m:
            dep = BASE if m.group(1) == COMMON else m.group(1)
            if dep != name and dep not in mod.imports:
                mod.imports.append(dep)
            continue
        if record is not None:
            m = RECORD_END.match(line)
            if m:
                mod.lines.append(("record", record))
                record = None
                continue
            body = re.sub(r"/\*.*?\*/", "", line).strip().rstrip(";")
            if not body:
                continue
            m = re.match(r"^(.*?)\s*(\w+)\s*\[(\d+)\]$", body)
            if m:  # a fixed array: (C type, name, element count)
                record[1].append((m.group(1), m.group(2), int(m.group(3))))
                continue
            m = re.match(r"^(.*?)\s*(\w+(?:\s*,\s*\w+)*)$", body)
            ctype, names = m.group(1), [n.strip() for n in m.group(2).split(",")]
            for n in names:
                record[1].append((ctype, n))
            continue
        if enum is not None:
            enum += " " + line
            if "};" in line:
                for item in ENUM_ITEM.finditer(enum):
                    mod.lines.append(("const", item.group(1), item.group(2)))
                enum = None
            continue
        if line.startswith("enum"):
            enum = line
            if "};" in line:
                for item in ENUM_ITEM.finditer(enum):
                    mod.lines.append(("const", item.group(1), item.group(2)))
                enum = None
            continue
        m = OPAQUE.match(line)
        if m:
            mod.lines.append(("opaque", m.group(2)))
            continue
        m = ALIAS.match(line)
        if m:
            mod.lines.append(("alias", m.group(2), m.group(1)))
            continue
        m = RECORD_START.match(line)
        if m:
            record = (m.group(1), [])
            continue
        m = CALLBACK.match(line)
        if m:
            mod.lines.append(("callback", m.group("name"), m.group("ret"), m.group("params")))
            continue
        m = CONTROL.match(line)
        if m:
            control = (m.group(1), [])
            mod.controls.append(control)
            continue
        m = FUNC.match(line)
        if m:
            fn = (m.group("name"), m.group("ret"), m.group("params"), m.group("note") or "")
            mod.lines.append(("function",) + fn)
            if control is not None:
                control[1].append(fn)
            continue
    for item in mod.lines:
        if item[0] == "opaque":
            types.opaque.add(item[1])
        elif item[0] == "record":
            types.records.add(item[1][0])
        elif item[0] == "callback":
            types.callbacks.add(item[1])
        elif item[0] == "alias":
            types.aliases[item[1]] = item[2]
    return mod


def property_of(note):
    m = re.match(r"^property\s+(\w+)$", note)
    return m.group(1) if m else None


def control_block(kind, functions, types, out):
    """The vexa type of a control: its handle, Create and its properties."""
    prefix = None
    create = None
    getters, setters, order = {}, {}, []
    for name, ret, params, note in functions:
        if name.endswith("_Create"):
            create = (name, params)
            prefix = name[: -len("_Create")]
            continue
        prop = property_of(note)
        if not prop:
            continue
        if prop not in order:
            order.append(prop)
        args = [parse_param(p) for p in split_params(params)][1:]
        # A getter takes the widget alone and gives a value (GetText, IsHeaderVisible).
        if not args and ret.strip() != "void":
            getters[prop] = (name, ret)
        else:
            setters[prop] = (name, args)
    decl, body = [], []
    decl.append("public type %s" % kind)
    decl.append("  Handle as VX_WIDGET ptr")
    cparams = [parse_param(p) for p in split_params(create[1])]
    cvexa = ["byval hParent as VX_WIDGET ptr"] + [types.param(t, n, d) for t, n, d in cparams[1:]]
    cargs = ", ".join(["hParent"] + [n for _, n, _ in cparams[1:]])
    decl.append("  declare sub Create%s" % paren(", ".join(cvexa)))
    body.append("sub %s.Create%s" % (kind, paren(", ".join(cvexa))))
    body.append("  Handle = %s%s" % (create[0], paren(cargs)))
    body.append("end sub")
    for prop, api in (("Enabled", "vxWidget_%sEnabled"), ("Visible", "vxWidget_%sVisible")):
        decl.append("  declare property %s( byval v as boolean )" % prop)
        decl.append("  declare property %s( ) as boolean" % prop)
        body.append("property %s.%s( byval v as boolean )" % (kind, prop))
        body.append("  %s( Handle, v )" % (api % "Set"))
        body.append("end property")
        body.append("property %s.%s( ) as boolean" % (kind, prop))
        body.append("  return %s( Handle )" % (api % "Is"))
        body.append("end property")
    for prop in order:
        if prop in setters:
            name, args = setters[prop]
            required = [a for a in args if a[2] is None]
            if len(required) == 1:
                t, n, _ = required[0]
                p = types.param(t, "v", None)
                decl.append("  declare property %s%s" % (prop, paren(p)))
                body.append("property %s.%s%s" % (kind, prop, paren(p)))
                body.append("  %s( Handle, v )" % name)
                body.append("end property")
            else:
                # Inside a method a parameter may not take a member's or a
                # statement's name (width, color), so each gets a "_".
                ps = ", ".join(types.param(t, n + "_", d) for t, n, d in args)
                decl.append("  declare sub %s%s" % (prop, paren(ps)))
                body.append("sub %s.%s%s" % (kind, prop, paren(ps)))
                body.append("  %s%s" % (name, paren(", ".join(["Handle"] + [n + "_" for _, n, _ in args]))))
                body.append("end sub")
        if prop in getters:
            name, ret = getters[prop]
            decl.append("  declare property %s( ) as %s" % (prop, types.result(ret)))
            body.append("property %s.%s( ) as %s" % (kind, prop, types.result(ret)))
            body.append("  return %s( Handle )" % name)
            body.append("end property")
    decl.append("end type")
    out.extend(decl)
    out.append("")
    out.extend(body)


def render(mod, types, common):
    out = []
    out.append("' GENERATED by scripts/vxmodules.py from vxcapi/%s.h. Do not edit." % (mod.name if mod.name != BASE else BASE))
    out.append('#module "%s"' % mod.name)
    out.append("")
    if mod.name == BASE:
        out.append('#foreignlib VXCONTROLS dynamic "lib/libvxcontrols"')
    for dep in mod.imports:
        out.append('#import "../%s" public' % dep)
    for dep in mod.imports:
        out.append("using %s" % dep)
    out.append("")
    items = (common.lines if common else []) + mod.lines
    for item in items:
        kind = item[0]
        if kind == "const":
            out.append("public const %s = %s" % (item[1], item[2]))
        elif kind == "opaque":
            if item[1] == "VXSTRING":
                continue
            out.append("public type %s" % item[1])
            out.append("  opaque_ as byte")
            out.append("end type")
        elif kind == "record":
            name, fields = item[1]
            if name == "VXSTRING":
                continue
            out.append("public %stype %s" % ("partial " if name in PARTIAL_RECORDS else "", name))
            for field in fields:
                ctype, n = field[0], field[1]
                base, stars = types.base(ctype)
                if len(field) == 3 and base == "char" and stars == 0:  # a zero-ended UTF-8 text
                    out.append("  %s as zstring * %d" % (n, field[2]))
                    continue
                if base in ("VXSTRING", "VXUSTRING") and stars == 0:
                    vt = "string" if base == "VXSTRING" else "ustring"
                else:
                    vt = types.vexa(ctype)
                if len(field) == 3:
                    out.append("  %s( 0 to %d ) as %s" % (n, field[2] - 1, vt))
                else:
                    out.append("  %s as %s" % (n, vt))
            out.append("end type")
        elif kind == "alias":
            # Another name of a record (VXDG_VALUE); other C aliases
            # (VXBOOL, VXUSTRING) are vexa's own types.
            if item[2] in types.records and item[1] not in ("VXUSTRING",):
                out.append("public type %s as %s" % (item[1], item[2]))
        elif kind == "callback":
            _, name, ret, params = item
            r = types.result(ret)
            ps = paren(types.params(params))
            out.append("public type %s as %s" % (name, "sub" + ps if r is None else "function" + ps + " as " + r))
        elif kind == "function":
            _, name, ret, params, _ = item
            r = types.result(ret)
            ps = paren(types.params(params))
            if r is None:
                out.append('public declare sub %s cdecl alias "%s"%s' % (name, name, ps))
            else:
                out.append('public declare function %s cdecl alias "%s"%s as %s' % (name, name, ps, r))
    for kind, functions in mod.controls:
        out.append("")
        control_block(kind, functions, types, out)
    return "\n".join(out) + "\n"


def build():
    types = Types()
    names = sorted(f[:-2] for f in os.listdir(HEADERS) if f.endswith(".h") and not f.startswith("shim"))
    mods = {n: read_header(os.path.join(HEADERS, n + ".h"), types, n) for n in names}
    for name, target in types.aliases.items():
        if target in types.records and name != "VXUSTRING":
            types.records.add(name)
    common = mods.pop(COMMON)
    # <M>_more.h, written by hand, adds to the module of the generated <M>.h.
    for n in [n for n in mods if n.endswith("_more")]:
        more = mods.pop(n)
        into = mods[n[: -len("_more")]]
        into.lines += more.lines
        into.imports += [d for d in more.imports if d not in into.imports and d != into.name]
    texts = {}
    for n, mod in mods.items():
        texts[n] = render(mod, types, common if n == BASE else None)
    return texts


def main(argv):
    check = "--check" in argv
    texts = build()
    stale = []
    for name, text in sorted(texts.items()):
        path = os.path.join(PKG, name, name + ".vexa")
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(tmp, path)
        print("wrote " + os.path.relpath(path, ROOT))
    for path in stale:
        print("stale: %s (run scripts/vxmodules.py)" % os.path.relpath(path, ROOT))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
