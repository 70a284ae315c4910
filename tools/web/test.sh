#!/usr/bin/env bash
# The browser stage of the suite: builds the web version (tools/web/build.sh), then plays it in
# headless Chromium through puppeteer-core on 127.0.0.1 (tests/web/). Needs the release build's
# game for the native half of the play-script comparison. Arguments go to node's test runner.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
"$here/tools/web/build.sh"
site=${ACORN_WEB_BUILD:-$here/build-web}/site
ACORN_WEB_SITE="$site" exec node --test --test-concurrency=1 "$@" "$here/tests/web/"
