#!/usr/bin/env bash
# Every figure we keep an eye on, in one table (figure, value, goal): each Google Benchmark of
# the project, the frame bench in a window under Xvfb (two threads of software GL, our floor
# machine), the simulation's speed, the save codec against .NET's BinaryFormatter, the cold start
# and the peak memory of a 30-minute bot run. Takes a few minutes.
#   usage: bench/run.sh [--quick]    (--quick: shorter benchmark runs, no 30-minute bot)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
quick=${1:-}
"$here/tools/setup.sh" release >&2
cd "$here"
game=build/acorn-hollow
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

goal() {  # NAME: the goal whose pattern matches the figure's name
  awk -F'\t' -v n="$1" '!/^#/ && NF >= 2 && index(n, $1) == 1 { print $2; exit }' bench/goals.txt
}
row() { printf '%s\t%s\t%s\n' "$1" "$2" "$(goal "$1")" >> "$rows"; }

# The benchmarks, the frame bench and the simulation run on cores of their own where the machine
# has them (the last two, and the last one), so the figures don't depend on where the scheduler
# put them; the single-threaded benchmarks take one of the two.
last=$(( $(nproc) - 1 ))
pair=()
one=()
if command -v taskset >/dev/null && (( last >= 2 )); then
  pair=(taskset -c "$((last - 1)),$last")
  one=(taskset -c "$last")
fi

# Google Benchmarks: real time per iteration, and the counters a benchmark reports.
min_time=0.5
[[ "$quick" == --quick ]] && min_time=0.05
"${pair[@]}" build/acorn_bench --benchmark_min_time="$min_time" --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
medians = {}
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median": continue
    if "peak_bytes" in b:  # a memory figure: the peak against the file
        refused = "" if b["taken"] else ", refused"
        name = b["name"].split("/iterations:")[0]
        peak, ratio, size = b["peak_bytes"] / 1024, b["per_file_byte"], b["file_bytes"] / 1024
        print(f"{name}\t{peak:.1f} KiB peak = {ratio:.2f}× of the file, {size:.1f} KiB{refused}")
        continue
    extra = ""
    for k, v in b.items():
        if k in ("per_moving_body",):
            extra = f" ({v * 1e6:.2f} µs per moving body)"  # the counter is in seconds
    name, value, unit = b["name"], b["real_time"], b["time_unit"].replace("us", "µs")
    # Frames timed one by one report their median, which a stray slow frame does not move.
    if "median_us" in b:
        value, unit = b["median_us"], "µs median"
        medians[name.split("/")[0]] = value
    print(f"{name}\t{value:.2f} {unit}{extra}")
hidden = medians.get("BM_AllAnimalsHiddenFarAway")
alone = medians.get("BM_FarAwayWithoutAnimals")
if hidden is not None and alone is not None:
    print(f"hidden animals far away\t{hidden - alone:.2f} µs (the frame with them less the frame without)")
' | while IFS=$'\t' read -r name value; do row "$name" "$value"; done

# The frame bench in a window.
if command -v xvfb-run >/dev/null; then
  data=$(mktemp -d)
  line=$(LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy "${pair[@]}" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --bench-frames 300 --data-dir "$data" 2>/dev/null | grep -E '^frames ' || true)
  rm -rf "$data"
  row "frame bench" "${line:-failed}"
fi

# The simulation: the bot headless in both forests, on one core.
sim=$("${one[@]}" "$game" --bench-sim 60 2>/dev/null | grep -E '^sim ' || true)
if [[ -n "$sim" ]]; then
  row "sim summer" "$(sed -E 's/sim summer ([0-9.]+) x.*/\1×/' <<<"$sim")"
  row "sim winter" "$(sed -E 's/.*winter ([0-9.]+) x.*/\1×/' <<<"$sim")"
  row "sim frame median" "$(sed -E 's/.*median ([0-9]+ µs p99 [0-9]+ µs).*/\1/' <<<"$sim")"
else
  row "sim summer" "failed"
fi

# The save codec beside Mono's BinaryFormatter on the same record.
if command -v mono >/dev/null && [[ -f build/interop/AcornHollow.exe ]]; then
  ratio=$(tools/bench-save-codec.sh 2>/dev/null | sed -nE 's/ours is ([0-9.]+)x faster.*/\1/p')
  row "save codec vs BinaryFormatter" "${ratio:-failed}×"
fi

# Cold start: a headless start up to the menu's play control, and out again (best of five).
script=$(mktemp)
printf 'wait-for WindowMenu.BackClose 30\nquit\n' > "$script"
best=""
for _ in 1 2 3 4 5; do
  data=$(mktemp -d)
  start=$(date +%s%N)
  "$game" --headless --data-dir "$data" --script "$script" >/dev/null 2>&1
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  rm -rf "$data"
  [[ -z "$best" || "$ms" -lt "$best" ]] && best=$ms
done
rm -f "$script"
row "cold start to the menu" "$best ms (the loading bar's 2.5 s are game time, not waited headless)"

# Peak memory of a 30-minute bot run.
if [[ "$quick" != --quick && -x /usr/bin/time ]]; then
  data=$(mktemp -d)
  kb=$(/usr/bin/time -v "$game" --headless --data-dir "$data" --bot 30 2>&1 >/dev/null |
    sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+).*/\1/p')
  rm -rf "$data"
  row "peak memory, 30-minute bot" "$(( ${kb:-0} / 1024 )) MB"
fi

{ printf 'figure\tvalue\tgoal\n'; cat "$rows"; } | column -t -s $'\t'
