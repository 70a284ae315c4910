#!/usr/bin/env bash
# Sets up what is missing, builds the release game and starts it with the given options.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/tools/setup.sh" release >&2
exec "$here/build/acorn-hollow" "$@"
