#!/usr/bin/env bash
# Times writing + reading a full "data.dat" (10 houses, 30 golden acorns) with our codec and
# with Mono's BinaryFormatter on the same record, and prints both side by side.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/tools/setup.sh" release >/dev/null
cd "$here"

ours=$(build/acorn_bench --benchmark_filter='^BM_SaveCodecEncodeDecode$' \
  --benchmark_min_time=1 --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 == "\"BM_SaveCodecEncodeDecode\"" || $1 == "BM_SaveCodecEncodeDecode" {
    t = $4; u = $5; gsub(/"/, "", u)
    if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000
    printf "%.2f", t }')
mono_line=$(mono build/interop/AcornHollow.exe bench 20000)
mono=$(sed -E 's/.*: ([0-9.]+) us$/\1/' <<<"$mono_line")

echo "our codec encode+decode of data.dat:   $ours us"
echo "$mono_line"
awk -v a="$ours" -v b="$mono" 'BEGIN { printf "ours is %.1fx faster (target: 50x)\n", b / a }'
