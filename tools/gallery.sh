#!/usr/bin/env bash
# Screenshots of every reachable screen after its intro, on a window of the
# design shape, a wider (tablet) and a longer (phone) one, as PNG files under
# DIR/<width>x<height>/.
#
#   tools/gallery.sh DIR
#
# Builds marigold_gallery into build/ (or MARIGOLD_BUILD_DIR) if it is missing
# or out of date; needs the GL build (MARIGOLD_GL, on by default) and EGL.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: tools/gallery.sh DIR" >&2
  exit 2
fi
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MARIGOLD_BUILD_DIR:-$root/build}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"$(nproc)" --target marigold_gallery

for size in 640x1136 1536x2048 1080x2340; do
  mkdir -p "$out/$size"
  "$build/tools/gallery/marigold_gallery" "$out/$size" "$size"
done
echo "Screens in $out"
