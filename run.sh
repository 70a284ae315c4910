#!/usr/bin/env bash
# Sets up what is missing, builds the release game and starts it with the given options.
# With --web first: builds the version for a browser and serves it (tools/web/run.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ "${1:-}" == "--web" ]]; then
  shift
  exec "$here/tools/web/run.sh" "$@"
fi
"$here/tools/setup.sh" release >&2
exec "$here/build/acorn-hollow" "$@"
