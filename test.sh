#!/usr/bin/env bash
# Sets up what is missing, then:
#  1. builds the release preset and runs the whole test suite;
#  2. builds the fuzz preset and fuzzes each file reader and the script parser for a bounded
#     time, starting from the corpora kept in fuzz/corpus/;
#  3. builds the sanitizer preset (AddressSanitizer + UndefinedBehaviorSanitizer) and runs the
#     save, serialisation, player and reliability tests under it (all but the sweep of 288 climbs
#     round the forests' trunks, which outlasts a test's time under the sanitizers on two cores;
#     the single climb-and-glide run stays), then 30 game minutes of the squirrel playing by
#     itself across two seasons (tools/soak.sh);
#  4. builds the web version and plays it in headless Chromium (tools/web/test.sh).
# Arguments go to the release suite's ctest.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/tools/setup.sh" release
cd "$here"
ctest --preset release "$@"

# Fuzzing: about 150 s shared by all fuzzers; any crash, leak or memory blow-up fails. New
# finds go to build-fuzz/corpus/; fuzz/corpus/ is read only (merge finds into it by hand with
# -merge=1 when they are worth keeping).
"$here/tools/setup.sh" fuzz
fuzzers=()
for f in build-fuzz/Fuzz*; do [[ -f "$f" && -x "$f" ]] && fuzzers+=("$f"); done
for f in "${fuzzers[@]}"; do
  name=$(basename "$f")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus" "fuzz/corpus/$name"
  ACORN_FUZZ_SEEDS="$corpus" "$f" -max_total_time=$((150 / ${#fuzzers[@]})) \
    -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=0 "$corpus" "fuzz/corpus/$name" \
    2>&1 | tail -n 1
done

# Sanitizers.
"$here/tools/setup.sh" asan
ctest --preset asan
"$here/tools/soak.sh" 0.5

# The web build in a browser.
"$here/tools/web/test.sh"
