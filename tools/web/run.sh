#!/usr/bin/env bash
# ./run.sh --web [--build-only] [game options]: builds the web version; unless --build-only,
# serves build-web/site/ on 127.0.0.1 and prints the page's address, which passes the game
# options on (index.html?args=...). ACORN_WEB_PORT picks the first port to try (8080).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_only=0
args=()
for a in "$@"; do
  if [[ "$a" == "--build-only" ]]; then build_only=1; else args+=("$a"); fi
done
"$here/tools/web/build.sh"
if ((build_only)); then
  echo "The site is in $here/build-web/site/ (host it anywhere)."
  exit 0
fi
exec node "$here/tools/web/serve.mjs" "$here/build-web/site" "${ACORN_WEB_PORT:-8080}" "${args[@]}"
