#!/usr/bin/python3
"""Builds the files the executable carries and the source that embeds them.

Inputs come from Debian packages (fonts, licence texts), the dependency cache
(SDL and Scintilla sources, the npm tarball of the icon font) and our own
data folder. The Chinese font is cut down to the characters of the texts
named by --glyph-text (the program's translations, which the toolkit does
not know itself). Slow steps (font conversion and subsetting) are cached in the
dependency cache keyed by the hash of their inputs, so a second build is quick.
The output folder receives every asset under its built-in path and
vxAssetsData.cpp, which pulls them in with .incbin.
"""
import argparse
import hashlib
import io
import math
import os
import shutil
import struct
import sys
import tarfile
import zlib

TOOL_VERSION = "3"
ICON_TARBALL = "npm/fluentui-react-icons-2.0.347.tgz"
ICON_MEMBER = "package/lib/utils/fonts/FluentSystemIcons-Regular.ttf"
INTER_DIR = "/usr/share/fonts/opentype/inter"
JETBRAINS = "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf"
NOTO_TTC = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
NOTO_SC_INDEX = 2
DOC = "/usr/share/doc"


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "cmake"))
import embed_files  # noqa: E402


def fail(text):
    embed_files.fail("make_assets", text)


def read(path):
    return embed_files.read(path, "make_assets")


write_if_changed = embed_files.write_if_changed


class Cache:
    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)

    def get(self, key, build):
        path = os.path.join(self.folder, key)
        if os.path.exists(path):
            return read(path)
        data = build()
        write_if_changed(path, data)
        return data


def digest(*parts):
    h = hashlib.sha256(TOOL_VERSION.encode())
    for p in parts:
        h.update(p if isinstance(p, bytes) else p.encode())
    return h.hexdigest()[:24]


# ---- Fonts ------------------------------------------------------------------

def otf_to_ttf(data):
    """CFF outlines to quadratic TrueType outlines."""
    from fontTools.ttLib import TTFont, newTable
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    font = TTFont(io.BytesIO(data))
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    font["maxp"] = maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def subset(data, unicodes, font_number=0, cff_keep=True):
    from fontTools import subset as fsubset
    from fontTools.ttLib import TTFont

    font = TTFont(io.BytesIO(data), fontNumber=font_number, lazy=False)
    options = fsubset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    options.drop_tables += ["DSIG"]
    sub = fsubset.Subsetter(options)
    sub.populate(unicodes=unicodes)
    sub.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def icon_font(deps_root, data_dir, cache):
    tarball = os.path.join(deps_root, ICON_TARBALL)
    if not os.path.exists(tarball):
        fail(f"{tarball} is missing: run scripts/bootstrap.sh, which fetches the icon font once")
    points = []
    for line in read(os.path.join(data_dir, "icon-codepoints.txt")).decode().splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            points.append(int(line.split()[0], 16))
    key = "QmIcons-" + digest(str(os.path.getsize(tarball)), ",".join(map(str, points)))

    def build():
        with tarfile.open(tarball, "r:gz") as t:
            member = t.extractfile(ICON_MEMBER)
            if member is None:
                fail(f"{ICON_MEMBER} not found in {tarball}")
            ttf = member.read()
        return subset(ttf, points)

    return cache.get(key, build)


def chinese_font(glyph_texts, cache):
    chars = set()
    for path in glyph_texts:
        chars |= set(ord(c) for c in read(path).decode("utf-8") if ord(c) >= 0x20)
    chars |= set(range(0x20, 0x7F)) | set(range(0x3000, 0x3020)) | set(range(0xFF01, 0xFF5F))
    points = sorted(chars)
    source = read(NOTO_TTC)
    key = "NotoSansSC-" + digest(hashlib.sha256(source).hexdigest(), ",".join(map(str, points)))
    return cache.get(key, lambda: subset(source, points, font_number=NOTO_SC_INDEX))


# ---- Pictures ------------------------------------------------------------------

def png(width, height, pixel):
    """A PNG of RGBA pixels from pixel(x, y) -> (r, g, b, a) floats 0..1, 4x4 supersampled."""
    rows = bytearray()
    n = 4
    for y in range(height):
        rows.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = pixel(x + (sx + 0.5) / n, y + (sy + 0.5) / n)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (n * n)
            if acc[3] > 0:
                rgb = [int(round(255 * c / acc[3])) for c in acc[:3]]
            else:
                rgb = [0, 0, 0]
            rows += bytes(rgb + [int(round(255 * a))])

    def chunk(kind, body):
        c = struct.pack(">I", len(body)) + kind + body
        return c + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(
        b"IEND", b"")


def inside_round_rect(x, y, l, t, r, b, rad):
    cx = min(max(x, l + rad), r - rad)
    cy = min(max(y, t + rad), b - rad)
    return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad and l <= x <= r and t <= y <= b


def near_segment(x, y, x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    px, py = x0 + t * dx, y0 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2


def program_icon():
    # A blue rounded tile with a white "v" and a caret line: the editor's mark.
    def pixel(x, y):
        if not inside_round_rect(x, y, 2, 2, 62, 62, 12):
            return (0, 0, 0, 0)
        if near_segment(x, y, 16, 18, 28, 44, 7) or near_segment(x, y, 28, 44, 40, 18, 7):
            return (1, 1, 1, 1)
        if near_segment(x, y, 44, 46, 52, 46, 5):
            return (0.55, 0.85, 1.0, 1)
        t = (x + y) / 128
        return (0.13 + 0.1 * t, 0.38 + 0.2 * t, 0.72 + 0.12 * t, 1)

    return png(64, 64, pixel)


def mascot():
    # A round friendly face in the accent colour.
    def pixel(x, y):
        dx, dy = x - 64, y - 66
        if dx * dx + dy * dy > 56 * 56:
            return (0, 0, 0, 0)
        for ex in (44, 84):
            if (x - ex) ** 2 + (y - 54) ** 2 <= 9 * 9:
                return (0.1, 0.12, 0.16, 1)
            if (x - ex - 3) ** 2 + (y - 51) ** 2 <= 3 * 3:
                return (1, 1, 1, 1)
        r = math.hypot(x - 64, y - 70)
        if 24 <= r <= 30 and y > 78:
            return (0.1, 0.12, 0.16, 1)
        shade = 0.85 + 0.15 * (1 - (dx * dx + dy * dy) / (56 * 56))
        return (0.34 * shade, 0.61 * shade, 0.84 * shade, 1)

    return png(128, 128, pixel)


# ---- The table --------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--deps-root", required=True)
    ap.add_argument("--scite-dir", required=True)
    ap.add_argument("--cache", required=True)
    ap.add_argument("--prefix", default="")
    ap.add_argument("--glyph-text", action="append", default=[])
    a = ap.parse_args()
    cache = Cache(a.cache)
    src = os.path.join(a.deps_root, "src")

    def sdl_licence(name, source_dir):
        # The installed libraries carry their licence; the source tree is the fall-back.
        for prefix in a.prefix.split("|"):
            installed = os.path.join(prefix, "share", "licenses", name, "LICENSE.txt")
            if prefix and os.path.exists(installed):
                return installed
        return os.path.join(src, source_dir, "LICENSE.txt")

    sdl = sdl_licence("SDL3", "libsdl3-3.2.10")
    sdl_ttf = sdl_licence("SDL3_ttf", "libsdl3-ttf-3.2.2")
    sdl_image = sdl_licence("SDL3_image", "libsdl3-image-3.2.4")

    def inter(face):
        data = read(os.path.join(INTER_DIR, f"Inter-{face}.otf"))
        return cache.get(f"Inter-{face}-" + digest(hashlib.sha256(data).hexdigest()), lambda: otf_to_ttf(data))

    def doc(package):
        return read(os.path.join(DOC, package, "copyright"))

    def data(rel):
        return read(os.path.join(a.data, rel))

    # (built-in path, content, host resource name or "", host kind: 0 none, 1 font, 2 picture)
    regular = inter("Regular")
    bold = inter("Bold")
    assets = [
        ("fonts/Inter-Regular.ttf", regular, "mem:Inter-Regular.ttf", 1),
        ("fonts/Inter-Bold.ttf", bold, "mem:Inter-Bold.ttf", 1),
        ("fonts/JetBrainsMono-Regular.ttf", read(JETBRAINS), "mem:JetBrainsMono-Regular.ttf", 1),
        ("fonts/QmIcons.ttf", icon_font(a.deps_root, a.data, cache), "mem:QmIcons.ttf", 1),
        ("fonts/NotoSansSC-vxEdit.otf", chinese_font(a.glyph_text, cache), "mem:NotoSansSC-vxEdit.otf", 1),
        ("fonts/OFL-Inter.txt", doc("fonts-inter"), "", 0),
        ("fonts/OFL-JetBrainsMono.txt",
         doc("fonts-jetbrains-mono") + b"\n" + read("/usr/share/common-licenses/Apache-2.0"), "", 0),
        ("fonts/OFL-NotoSansSC.txt", doc("fonts-noto-cjk"), "", 0),
        ("fonts/LICENSE-FluentSystemIcons.txt", data("licences/FluentSystemIcons.txt"), "", 0),
        ("icons/vxedit.png", program_icon(), "", 0),
        ("licences/FreeType-FTL.txt", doc("libfreetype6"), "", 0),
        ("licences/HarfBuzz.txt", doc("libharfbuzz0b"), "", 0),
        ("licences/SDL3_ttf.txt", read(sdl_ttf), "", 0),
        ("licences/SDL3_image.txt", read(sdl_image), "", 0),
        ("licences/SDL3.txt", read(sdl), "", 0),
        ("licences/Scintilla.txt", read(os.path.join(a.scite_dir, "scintilla", "License.txt")), "", 0),
        ("licences/Lexilla.txt", read(os.path.join(a.scite_dir, "lexilla", "License.txt")), "", 0),
        ("licences/libpng.txt", doc("libpng16-16"), "", 0),
        ("icons/vexa-mascot.png", mascot(), "mem:vexa-mascot.png", 2),
    ]
    lines = [
        "// Generated by make_assets.py: the embedded asset table. Do not edit.",
        '#include "vxControls/vxAssets/vxAssets.h"',
        "",
    ]
    lines += embed_files.incbin_block(os.path.join(a.out, "files"), [(p, c) for p, c, _, _ in assets],
                                      "vxasset_bytes", "vxassets")
    lines.append("")
    lines.append("namespace {")
    lines.append("const VX_ASSET kAssets[] = {")
    for i, (path, content, host, kind) in enumerate(assets):
        lines.append(f'    {{"{path}", vxasset_bytes_{i}, {len(content)}, "{host}", {kind}}},')
    lines.append("};")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("const VX_ASSET* vxAssets_Table(int32_t* count) {")
    lines.append("  if (count) *count = static_cast<int32_t>(sizeof kAssets / sizeof kAssets[0]);")
    lines.append("  return kAssets;")
    lines.append("}")
    write_if_changed(os.path.join(a.out, "vxAssetsData.cpp"), ("\n".join(lines) + "\n").encode())


if __name__ == "__main__":
    main()
