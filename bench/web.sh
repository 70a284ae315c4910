#!/usr/bin/env bash
# The web build's budget figures (figure, value, goal): the download with gzip -9, page load to
# the menu in headless Chromium, and the simulation in the browser beside the native game.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/tools/setup.sh" release >&2
"$here/tools/web/build.sh" >&2
node "$here/bench/web_budget.mjs"
