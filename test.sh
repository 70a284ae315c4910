#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and runs the whole test suite.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/tools/setup.sh" release
cd "$here"
ctest --preset release "$@"
