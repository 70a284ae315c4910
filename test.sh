#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and runs the whole test suite, then
# builds the fuzz preset and fuzzes each file reader for a bounded time.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/tools/setup.sh" release
cd "$here"
ctest --preset release "$@"

# Fuzzing: about 100 s shared by all fuzzers; any crash, leak or memory blow-up fails.
"$here/tools/setup.sh" fuzz
fuzzers=()
for f in build-fuzz/Fuzz*; do [[ -f "$f" && -x "$f" ]] && fuzzers+=("$f"); done
for f in "${fuzzers[@]}"; do
  corpus="build-fuzz/corpus/$(basename "$f")"
  mkdir -p "$corpus"
  ACORN_FUZZ_SEEDS="$corpus" "$f" -max_total_time=$((100 / ${#fuzzers[@]})) \
    -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=0 "$corpus" 2>&1 | tail -n 1
done
