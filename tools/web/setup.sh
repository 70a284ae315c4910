#!/usr/bin/env bash
# Installs what the web build needs and builds its libraries once:
#  - Debian's emscripten and the build tools; chromium and puppeteer-core for the browser tests;
#  - SDL2, FreeType, Bullet, Recast/Detour and OpenSSL's libcrypto (SHA-1) built with emscripten
#    from Debian's source packages (emscripten's own ports download, which fails here).
# The libraries go to a cache outside the repository, keyed by the emscripten and source
# versions, so a second build compiles only the game. Prints the cache's prefix on stdout.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${ACORN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/acorn-hollow-web}
log() { echo "web-setup: $*" >&2; }

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
as_root() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive "$@"; }

# Debian packages ---------------------------------------------------------------------------
packages=(emscripten libglm-dev libstb-dev cmake ninja-build make pkg-config dpkg-dev perl python3 nodejs npm
          chromium gzip fonts-wqy-microhei python3-fonttools)
missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
# A node from outside Debian already provides npm; don't ask for Debian's beside it.
if command -v npm >/dev/null; then
  missing=("${missing[@]/npm/}")
fi
if command -v node >/dev/null; then
  missing=("${missing[@]/nodejs/}")
fi
read -ra missing <<<"${missing[*]}"

# apt-get source needs a deb-src entry: add one beside each existing deb entry, copied from it.
add_source_entries() {
  local src_list=/etc/apt/sources.list.d/acorn-hollow-src.sources
  [[ -f "$src_list" ]] && return 0
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    entries+=$(sed -e 's/^Types:.*$/Types: deb-src/' "$f")$'\n\n'
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    entries+=$(sed -n -e 's/^deb \(.*\)$/deb-src \1/p' "$f")$'\n'
    [[ "$f" == *.list && -n "$entries" ]] && src_list=/etc/apt/sources.list.d/acorn-hollow-src.list
  done
  log "adding deb-src entries ($src_list)"
  printf '%s' "$entries" | as_root tee "$src_list" >/dev/null
  need_update=1
}

need_update=0
add_source_entries
if ((${#missing[@]})) || ((need_update)); then
  log "installing ${missing[*]:-(source lists)}"
  as_root apt-get update -qq
  ((${#missing[@]})) && as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# Emscripten's tools run on node; its optimizer's modules are Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emver=$(dpkg-query -W -f='${Version}' emscripten)

# Sources -----------------------------------------------------------------------------------
mkdir -p "$cache/src"
src_dir() {  # source package -> unpacked folder (fetched once)
  local pkg=$1 ver dir
  ver=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | head -n 1)
  [[ -n "$ver" ]] || { log "no source package $pkg"; return 1; }
  dir="$cache/src/$pkg-$ver"
  if [[ ! -f "$dir/.done" ]]; then
    rm -rf "$dir" && mkdir -p "$dir"
    log "fetching source of $pkg $ver"
    (cd "$dir" && apt-get source -qq --download-only "$pkg=$ver" >&2 && dpkg-source -x --no-check ./*.dsc tree >&2)
    touch "$dir/.done"
  fi
  echo "$dir/tree"
}

prefix="$cache/sysroot-em$emver"
mkdir -p "$prefix"
jobs=${ACORN_WEB_JOBS:-$(nproc)}
cmake_lib() {  # name source-dir cmake-args...
  local name=$1 src=$2; shift 2
  local stamp="$prefix/.built-$name-$(basename "$(dirname "$src")")"
  [[ -f "$stamp" ]] && return 0
  log "building $name"
  local b="$cache/build/$name"
  rm -rf "$b" && mkdir -p "$cache/build"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 \
    || { tail -n 40 "$b.log" >&2; return 1; }
  cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 || { tail -n 40 "$b.log" >&2; return 1; }
  cmake --install "$b" >>"$b.log" 2>&1
  rm -rf "$b"
  touch "$stamp"
}

build_openssl() {
  local src=$1 b="$cache/build/openssl"
  local stamp="$prefix/.built-openssl-$(basename "$(dirname "$src")")"
  [[ -f "$stamp" ]] && return 0
  log "building libcrypto"
  rm -rf "$b" && mkdir -p "$cache/build" && cp -a "$src" "$b"
  # Configured by hand, not through emconfigure: a generic 32-bit target without assembly.
  (cd "$b" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads \
      no-shared no-dso no-engine no-afalgeng no-ui-console no-tests \
      --prefix="$prefix" --openssldir="$prefix/ssl" --libdir=lib >"$b.log" 2>&1 \
    && make -j"$jobs" build_generated libcrypto.a >>"$b.log" 2>&1 \
    && mkdir -p "$prefix/lib" "$prefix/include" && cp libcrypto.a "$prefix/lib/" \
    && cp -r include/openssl "$prefix/include/") || { tail -n 40 "$b.log" >&2; return 1; }
  rm -rf "$b"
  touch "$stamp"
}

# The sources are fetched one after the other (apt-get locks its lists), then the libraries
# build side by side: their configure checks run one compiler call each and dominate.
sdl_src=$(src_dir libsdl2)
freetype_src=$(src_dir freetype)
bullet_src=$(src_dir bullet)
recast_src=$(src_dir recastnavigation)
openssl_src=$(src_dir openssl)
# A first link shows that the compiler works before five builds depend on it.
echo 'int main(void){return 0;}' >"$cache/probe.c"
emcc -O2 "$cache/probe.c" -o "$cache/probe.js" -lidbfs.js -fexceptions >&2
pids=()
cmake_lib sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF & pids+=($!)
cmake_lib freetype "$freetype_src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & pids+=($!)
cmake_lib bullet "$bullet_src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF & pids+=($!)
cmake_lib recast "$recast_src" -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF & pids+=($!)
build_openssl "$openssl_src" & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || { log "a library failed to build (logs in $cache/build)"; exit 1; }

# puppeteer-core for the browser tests ------------------------------------------------------
npm_dir="$cache/npm"
if [[ ! -d "$npm_dir/node_modules/puppeteer-core" ]]; then
  log "installing puppeteer-core"
  mkdir -p "$npm_dir"
  (cd "$npm_dir" && npm install --no-audit --no-fund --silent \
     "puppeteer-core@$(cat "$here/tools/web/puppeteer-version")" >&2)
fi

echo "$prefix"
