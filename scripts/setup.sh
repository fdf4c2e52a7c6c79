#!/usr/bin/env bash
# Installs what building and testing Velmora needs on Debian: the i386 architecture,
# Wine, the mingw-w64 cross compiler, CMake, Xvfb, GoogleTest, fontTools, clang with
# its sanitizer and fuzzer runtime, HarfBuzz (benchmark only), the Unicode character
# database (its tables are generated at build time) and the test fonts. The fonts are the
# system font set the program is tried on; they include a face with both ideographs and Latin
# letters, as a Chinese, Japanese or Korean desktop has, so that those user interfaces find
# one face for all their texts.
# Idempotent and non-interactive; quick when everything is present; uses sudo when
# not run as root.
set -euo pipefail

packages=(
  wine wine32:i386 g++-mingw-w64-i686 cmake make xvfb xauth
  googletest libgtest-dev python3-fonttools python3-numpy clang libclang-rt-14-dev
  libharfbuzz-dev pkg-config imagemagick xdotool unicode-data
  fonts-dejavu-core fonts-noto-core fonts-wine fonts-freefont-ttf fonts-droid-fallback
  fonts-wqy-microhei
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  --no-install-recommends "${missing[@]}" >/dev/null
