#!/bin/sh
# Builds and runs the asset viewer: PNGs of all textures and sprites plus contact sheets and
# mesh renders in /tmp/acorn_assets (or the folder given). Needs the release build's library.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$root/build" --target acorn
out=/tmp/acorn_dump_assets
g++ -std=c++20 -O2 -I"$root/src" $(pkg-config --cflags stb) "$root/tools/dump_assets.cpp" \
  "$root/build/libacorn.a" $(pkg-config --libs stb) -o "$out"
"$out" "$@"
