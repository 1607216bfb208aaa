#!/usr/bin/python3
"""Lays the toolkit's fonts into the toolchain's package folder.

Programs built with the toolkit, the Theme Center (which embeds a theme's
fonts) and the Glyph Picker find them in pkg/vendor/vxControls/fonts: the
text fonts the toolkit embeds (as the asset build converted them), the
whole Fluent icon font from its npm tarball, the Material icon font from
its Debian package (fonts-material-design-icons-iconfont), and the
Phosphor, Lucide and Tabler icon fonts from their npm tarballs, each with
its licence under the name the Glyph Picker looks for. The bootstrap
fetches the tarballs and checks their sums.
Usage: toolkit_fonts.py ASSET_FONTS DEPS_ROOT LICENCES OUT
"""
import os
import shutil
import sys
import tarfile

ICON_TARBALL = "npm/fluentui-react-icons-2.0.347.tgz"
ICON_MEMBER = "package/lib/utils/fonts/FluentSystemIcons-Regular.ttf"
# The stock icon fonts whose licence text comes in their own tarball:
# (tarball, font member, font file, licence member, licence file).
NPM_FONTS = [
    ("npm/phosphor-icons-web-2.1.2.tgz", "package/src/regular/Phosphor.ttf", "Phosphor.ttf",
     "package/LICENSE", "Phosphor-LICENSE.txt"),
    ("npm/lucide-static-1.62.0.tgz", "package/font/lucide.ttf", "lucide.ttf",
     "package/LICENSE", "Lucide-LICENSE.txt"),
    ("npm/tabler-icons-webfont-3.49.0.tgz", "package/dist/fonts/tabler-icons.ttf", "tabler-icons.ttf",
     "package/LICENSE", "Tabler-LICENSE.txt"),
]
MATERIAL_FONT = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
# The package's copyright file names the licence; the licence's own text
# lies among Debian's common licences.
MATERIAL_LICENCE = ["/usr/share/doc/fonts-material-design-icons-iconfont/copyright",
                    "/usr/share/common-licenses/Apache-2.0"]
TEXT_FONTS = ["Inter-Regular.ttf", "Inter-Bold.ttf", "JetBrainsMono-Regular.ttf", "OFL-Inter.txt",
              "OFL-JetBrainsMono.txt"]


def write_atomic(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        sys.exit(f"toolkit_fonts: {path}: {e.strerror} (scripts/bootstrap.sh installs the package that has it)")


def members(tarball, names):
    """The bytes of each named member of an npm tarball, in order."""
    try:
        with tarfile.open(tarball, "r:gz") as t:
            out = []
            for name in names:
                member = t.extractfile(name)
                if member is None:
                    sys.exit(f"toolkit_fonts: {name} not found in {tarball}")
                out.append(member.read())
            return out
    except (OSError, KeyError, tarfile.TarError) as e:
        sys.exit(f"toolkit_fonts: {tarball}: {e} (scripts/bootstrap.sh fetches it)")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    assets, deps_root, licences, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    for name in TEXT_FONTS:
        shutil.copyfile(os.path.join(assets, name), os.path.join(out, name))
    [data] = members(os.path.join(deps_root, ICON_TARBALL), [ICON_MEMBER])
    write_atomic(os.path.join(out, "FluentSystemIcons-Regular.ttf"), data)
    shutil.copyfile(os.path.join(licences, "FluentSystemIcons.txt"), os.path.join(out, "FluentSystemIcons-LICENSE.txt"))
    write_atomic(os.path.join(out, "MaterialIcons-Regular.ttf"), read(MATERIAL_FONT))
    write_atomic(os.path.join(out, "MaterialIcons-LICENSE.txt"), b"\n".join(read(p) for p in MATERIAL_LICENCE))
    for tarball, font_member, font_file, licence_member, licence_file in NPM_FONTS:
        font, licence = members(os.path.join(deps_root, tarball), [font_member, licence_member])
        write_atomic(os.path.join(out, font_file), font)
        write_atomic(os.path.join(out, licence_file), licence)


if __name__ == "__main__":
    main()
