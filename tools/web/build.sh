#!/usr/bin/env bash
# Builds the web version into build-web/ and leaves the static site in build-web/site/
# (index.html, page.js, acorn-hollow.js, .wasm and .data): host that folder anywhere.
# ACORN_WEB_BUILD names another build folder.
# Installs and builds what is missing first (tools/web/setup.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
prefix=$("$here/tools/web/setup.sh")
# emcc's JavaScript optimizer loads Debian's node modules, which a node from elsewhere misses.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=${ACORN_WEB_BUILD:-$here/build-web}
if [[ ! -f "$build/build.ninja" ]]; then
  emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DACORN_WEB_PREFIX="$prefix" >&2
fi
cmake --build "$build" >&2
site="$build/site"
mkdir -p "$site"
for f in acorn-hollow.js acorn-hollow.wasm acorn-hollow.data; do
  cp -p "$build/$f" "$site/$f"
done
cp -p "$here/tools/web/index.html" "$here/tools/web/page.js" "$site/"
echo "web build: $site" >&2
