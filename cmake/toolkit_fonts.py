#!/usr/bin/python3
"""Lays the toolkit's fonts into the toolchain's package folder.

Programs built with the toolkit, the Theme Center (which embeds a theme's
fonts) and the Glyph Picker find them in pkg/vendor/vxControls/fonts: the
text fonts the toolkit embeds (as the asset build converted them), the
whole Fluent icon font from its npm tarball and the Material icon font
from its Debian package (fonts-material-design-icons-iconfont), each with
its licence. The other stock icon fonts a glyph file may name (Phosphor,
Lucide, Tabler) have no Debian package and are not laid here.
Usage: toolkit_fonts.py ASSET_FONTS DEPS_ROOT LICENCES OUT
"""
import os
import shutil
import sys
import tarfile

ICON_TARBALL = "npm/fluentui-react-icons-2.0.347.tgz"
ICON_MEMBER = "package/lib/utils/fonts/FluentSystemIcons-Regular.ttf"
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


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    assets, deps_root, licences, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    for name in TEXT_FONTS:
        shutil.copyfile(os.path.join(assets, name), os.path.join(out, name))
    with tarfile.open(os.path.join(deps_root, ICON_TARBALL), "r:gz") as t:
        member = t.extractfile(ICON_MEMBER)
        if member is None:
            sys.exit(f"toolkit_fonts: {ICON_MEMBER} not found in {ICON_TARBALL}")
        data = member.read()
    write_atomic(os.path.join(out, "FluentSystemIcons-Regular.ttf"), data)
    shutil.copyfile(os.path.join(licences, "FluentSystemIcons.txt"), os.path.join(out, "FluentSystemIcons-LICENSE.txt"))
    write_atomic(os.path.join(out, "MaterialIcons-Regular.ttf"), read(MATERIAL_FONT))
    write_atomic(os.path.join(out, "MaterialIcons-LICENSE.txt"), b"\n".join(read(p) for p in MATERIAL_LICENCE))


if __name__ == "__main__":
    main()
