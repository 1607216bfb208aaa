#!/usr/bin/python3
"""Lays the toolkit's fonts into the toolchain's package folder.

Programs built with the toolkit, the Theme Center (which embeds a theme's
fonts) and the Glyph Picker find them in pkg/vendor/vxControls/fonts: the
text fonts the toolkit embeds (as the asset build converted them), and the
whole Fluent icon font from its npm tarball, each with its licence.
Usage: toolkit_fonts.py ASSET_FONTS DEPS_ROOT LICENCES OUT
"""
import os
import shutil
import sys
import tarfile

ICON_TARBALL = "npm/fluentui-react-icons-2.0.347.tgz"
ICON_MEMBER = "package/lib/utils/fonts/FluentSystemIcons-Regular.ttf"
TEXT_FONTS = ["Inter-Regular.ttf", "Inter-Bold.ttf", "JetBrainsMono-Regular.ttf", "OFL-Inter.txt",
              "OFL-JetBrainsMono.txt"]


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
    tmp = os.path.join(out, "FluentSystemIcons-Regular.ttf.tmp")
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, os.path.join(out, "FluentSystemIcons-Regular.ttf"))
    shutil.copyfile(os.path.join(licences, "FluentSystemIcons.txt"), os.path.join(out, "FluentSystemIcons-LICENSE.txt"))


if __name__ == "__main__":
    main()
