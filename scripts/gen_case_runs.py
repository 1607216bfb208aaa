#!/usr/bin/env python3
"""Writes runtime/src/rt_case_runs.h: the one-to-one upper- and lower-case
mappings of every Unicode letter, as runs the runtime searches.

A run is (first, last, stride, delta): every code point from first to last,
stepping by stride (1, or 2 for the alternating capital/small pairs of the
Latin, Greek and Cyrillic blocks), maps to itself plus delta. A letter whose
full mapping is more than one character (the German sharp s, ligatures)
keeps itself, as a one-to-one mapping must. The runs of one table never
overlap, so a binary search over their first code points finds the only
run a code point can be in.

Run it from the top of the tree after a change of Python's Unicode version:
    python3 scripts/gen_case_runs.py
"""
import os
import sys
import unicodedata


def Mapping(upper):
    m = {}
    for c in range(0x110000):
        if 0xD800 <= c < 0xE000:
            continue
        s = chr(c).upper() if upper else chr(c).lower()
        if len(s) == 1 and ord(s) != c:
            m[c] = ord(s) - c
    return m


def Runs(m):
    keys = sorted(m)
    out = []
    i = 0
    while i < len(keys):
        first, delta = keys[i], m[keys[i]]
        stride = 1
        if i + 1 < len(keys) and m[keys[i + 1]] == delta and keys[i + 1] - first == 2 and first + 1 not in m:
            stride = 2
        j = i
        while (j + 1 < len(keys) and keys[j + 1] == keys[j] + stride and m[keys[j + 1]] == delta
               and (stride == 1 or keys[j] + 1 not in m)):
            j += 1
        out.append((first, keys[j], stride, delta))
        i = j + 1
    for a, b in zip(out, out[1:]):
        assert a[1] < b[0], "runs overlap"
    return out


def Table(name, runs):
    lines = ["static const VxCaseRun %s[] = {" % name]
    for first, last, stride, delta in runs:
        lines.append("    {0x%05X, 0x%05X, %d, %d}," % (first, last, stride, delta))
    lines.append("};")
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "runtime", "src", "rt_case_runs.h")
    text = "\n".join([
        "/* Written by scripts/gen_case_runs.py from Unicode %s: do not edit. */" % unicodedata.unidata_version,
        "/* The one-to-one case mappings as runs (first, last, stride, delta),",
        " * sorted and disjoint; read by rt_case.c alone. */",
        "#ifndef VXRT_CASE_RUNS_H",
        "#define VXRT_CASE_RUNS_H",
        "",
        Table("kUpperRuns", Runs(Mapping(True))),
        "",
        Table("kLowerRuns", Runs(Mapping(False))),
        "",
        "#endif",
        "",
    ])
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
