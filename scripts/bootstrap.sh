#!/usr/bin/env bash
# Installs everything vxEdit needs to build and test on Debian 12 (x86-64).
# Safe to run again: packages already present are skipped, and the libraries
# built from Debian source packages are kept in a cache keyed by their versions.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/deps.env
. "$here/scripts/deps.env"

log() { printf 'bootstrap: %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    log "need root to run: $*"; exit 1; fi
}

# --- Debian binary packages -------------------------------------------------
packages=(
  build-essential cmake ninja-build pkgconf ccache git
  libx11-dev libxext-dev libxcursor-dev libxi-dev libxrandr-dev libxss-dev
  libxfixes-dev libxtst-dev libxdamage-dev libxkbcommon-dev libgl-dev libegl-dev libdbus-1-dev
  libfreetype-dev libharfbuzz-dev libpng-dev libjpeg62-turbo-dev libwebp-dev
  libzint-dev libcjson-dev libsqlite3-dev libtomlplusplus-dev libicu-dev libpcre2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool openbox
  scite
  valgrind
  zenity xterm
  clang-19 lld-19 lldb-19 llvm-19 llvm-19-dev libclang-rt-19-dev libclang1-19
  fonts-inter fonts-jetbrains-mono fonts-noto-cjk fonts-material-design-icons-iconfont python3-fonttools
  poppler-utils qpdf zlib1g-dev
  dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

apt_updated=0
apt_update() {
  if [ "$apt_updated" = 0 ]; then as_root apt-get update -qq; apt_updated=1; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  log "installing: ${missing[*]}"
  apt_update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- Libraries built from Debian source packages ----------------------------
# SDL3 and its satellites are not packaged for bookworm; Scintilla and Lexilla
# are compiled into the program from the scite source package.
mkdir -p "$VXEDIT_DEPS_ROOT"
# Builds in several work trees may start at once; they share this cache, so
# one sets it up while the others wait.
exec 9>"$VXEDIT_DEPS_ROOT/.lock"
flock 9
src_cache="$VXEDIT_DEPS_ROOT/src"
mkdir -p "$src_cache"

need_sources() {
  # Source lines only: binary lines of a newer suite would replace the C library.
  local list=/etc/apt/sources.list.d/vxedit-deb-src.sources
  if [ ! -f "$list" ]; then
    as_root tee "$list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt_updated=0
  fi
  apt_update
}

# fetch PACKAGE/SUITE DIRNAME: unpacks the source package into $src_cache/DIRNAME once.
fetch() {
  local spec=$1 dir=$2
  if [ -d "$src_cache/$dir" ]; then return; fi
  need_sources
  local tmp
  tmp=$(mktemp -d "$src_cache/.fetch.XXXXXX")
  (cd "$tmp" && apt-get source -qq "$spec" >/dev/null 2>&1) || {
    log "apt-get source $spec failed"; rm -rf "$tmp"; exit 1; }
  local got
  got=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$got" "$src_cache/$dir"
  rm -rf "$tmp"
}

cmake_build() {
  local srcdir=$1; shift
  local bdir="$srcdir/_build"
  rm -rf "$bdir"
  cmake -S "$srcdir" -B "$bdir" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$VXEDIT_PREFIX" \
    -DCMAKE_PREFIX_PATH="$VXEDIT_PREFIX" -DCMAKE_INSTALL_LIBDIR=lib "$@" >/dev/null
  cmake --build "$bdir" >/dev/null
  cmake --install "$bdir" >/dev/null
  rm -rf "$bdir"
}

# The marker holds how the prefix was built: a prefix built another way
# (an older list of image formats) is built again in the same place, so the
# build's include paths, and what ccache keeps of them, stay the same.
sdl_recipe="image formats: png jpg webp"
if [ ! -f "$VXEDIT_PREFIX/.complete" ] || [ "$(cat "$VXEDIT_PREFIX/.complete")" != "$sdl_recipe" ]; then
  log "building SDL3 $SDL3_VERSION, SDL3_ttf $SDL3_TTF_VERSION, SDL3_image $SDL3_IMAGE_VERSION into $VXEDIT_PREFIX"
  fetch "libsdl3/trixie" "libsdl3-$SDL3_VERSION"
  fetch "libsdl3-ttf/trixie" "libsdl3-ttf-$SDL3_TTF_VERSION"
  fetch "libsdl3-image/trixie" "libsdl3-image-$SDL3_IMAGE_VERSION"
  rm -rf "$VXEDIT_PREFIX"
  cmake_build "$src_cache/libsdl3-$SDL3_VERSION" \
    -DSDL_STATIC=OFF -DSDL_SHARED=ON -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF -DSDL_TEST_LIBRARY=OFF \
    -DSDL_X11=ON -DSDL_WAYLAND=OFF -DSDL_KMSDRM=OFF -DSDL_OFFSCREEN=ON -DSDL_DUMMYVIDEO=ON
  cmake_build "$src_cache/libsdl3-ttf-$SDL3_TTF_VERSION" \
    -DSDLTTF_VENDORED=OFF -DSDLTTF_HARFBUZZ=ON -DSDLTTF_PLUTOSVG=OFF -DSDLTTF_SAMPLES=OFF
  cmake_build "$src_cache/libsdl3-image-$SDL3_IMAGE_VERSION" \
    -DSDLIMAGE_VENDORED=OFF -DSDLIMAGE_PNG=ON -DSDLIMAGE_SAMPLES=OFF -DSDLIMAGE_TESTS=OFF \
    -DSDLIMAGE_AVIF=OFF -DSDLIMAGE_JXL=OFF -DSDLIMAGE_TIF=OFF -DSDLIMAGE_BACKEND_STB=OFF \
    -DSDLIMAGE_JPG=ON -DSDLIMAGE_WEBP=ON \
    -DSDLIMAGE_PNG_SHARED=OFF -DSDLIMAGE_JPG_SHARED=OFF -DSDLIMAGE_WEBP_SHARED=OFF
  printf '%s' "$sdl_recipe" >"$VXEDIT_PREFIX/.complete"
fi

if [ ! -d "$VXEDIT_SCITE_DIR" ]; then
  log "unpacking Scintilla and Lexilla (scite $SCITE_VERSION)"
  fetch "scite/bookworm" "scite-$SCITE_VERSION"
  ln -sfn "$src_cache/scite-$SCITE_VERSION" "$VXEDIT_SCITE_DIR"
fi

# The icon fonts ship in npm packages: each tarball is fetched once, at the
# version pinned here, checked against its SHA-256 and kept in the cache;
# the build takes the fonts and their licences from them.
npm_tarballs=(
  "@fluentui/react-icons 2.0.347 fluentui-react-icons-2.0.347.tgz 84bc48302504faee1f6051db2f0a59fd94606a8d0263fea70a92e93b5d5dabad"
  "@phosphor-icons/web 2.1.2 phosphor-icons-web-2.1.2.tgz 40e3096099ca818c047979cece6a3764944d5200c67b64092f7bcd8bcd1d2b08"
  "lucide-static 1.62.0 lucide-static-1.62.0.tgz 386f9080c440d6f5049cefe3456ae8357f7a0c7f76e59670cd1cb83bc7050a44"
  "@tabler/icons-webfont 3.49.0 tabler-icons-webfont-3.49.0.tgz 48c69c65a5f9013d482a17cab8899a09dcaec50750d1ac7324eb63a061fffb82"
)
mkdir -p "$VXEDIT_DEPS_ROOT/npm"
for entry in "${npm_tarballs[@]}"; do
  read -r package version file sum <<<"$entry"
  tgz="$VXEDIT_DEPS_ROOT/npm/$file"
  if [ -s "$tgz" ] && ! echo "$sum  $tgz" | sha256sum --check --status; then
    log "$file does not match its checksum; fetching it again"
    rm -f "$tgz"
  fi
  if [ ! -s "$tgz" ]; then
    log "fetching an icon font ($package $version)"
    if ! command -v npm >/dev/null; then
      apt_update
      as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm >/dev/null
    fi
    (cd "$VXEDIT_DEPS_ROOT/npm" && npm pack --silent "$package@$version" >/dev/null) || {
      log "npm pack $package@$version failed"; exit 1; }
    if ! echo "$sum  $tgz" | sha256sum --check --status; then
      rm -f "$tgz"
      log "$package@$version: the tarball does not match its checksum"; exit 1
    fi
  fi
done

log "dependencies ready in $VXEDIT_DEPS_ROOT"
