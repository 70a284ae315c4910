#!/usr/bin/env bash
# The squirrel plays by itself under AddressSanitizer and UndefinedBehaviorSanitizer, in rounds
# of 30 game minutes that each cross two seasons, until HOURS of game time are played. Any
# sanitizer report, crash or leak, or a round with fewer than two season changes, fails.
#   usage: tools/soak.sh [HOURS]      (default 0.5: one round, as CI runs it)
# BIN=... runs another build of the game (default build-asan/acorn-hollow, built when missing).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
hours=${1:-0.5}
bin=${BIN:-$here/build-asan/acorn-hollow}
[[ -x "$bin" ]] || "$here/tools/setup.sh" asan >&2
rounds=$(awk -v h="$hours" 'BEGIN { r = int(h * 2 + 0.999); print (r < 1 ? 1 : r) }')
data=$(mktemp -d)
work=$(mktemp -d)
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$data" "$work"' EXIT; echo "soak: data in $data"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=66"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp"

play_script() {  # LINES...: boots into the forest, plays the lines, quits (which saves)
  { printf 'wait-for WindowMenu.BackClose 60\npress WindowMenu.BackClose\n'
    printf 'wait-for WindowLoading.BackClose 60\npress WindowLoading.BackClose\nwait 1\n'
    printf '%s\n' "$@"; printf 'quit\n'; } > "$work/step.script"
  "$bin" --headless --data-dir "$data" --seed 11 --script "$work/step.script" \
    >"$work/step.log" 2>&1 || { echo "soak: script step failed:"; tail -n 20 "$work/step.log"; exit 1; }
}

bot() {  # MINUTES: the bot plays; its closing line is kept in $work/bot.line
  if ! "$bin" --headless --data-dir "$data" --seed "$2" --bot "$1" >"$work/bot.log" 2>&1; then
    echo "soak: the bot's run failed (exit $?):"; grep -m 40 -E 'ERROR|runtime error|SUMMARY|#[0-9]+ ' "$work/bot.log" || tail -n 40 "$work/bot.log"
    exit 1
  fi
  grep -E '^bot: minutes' "$work/bot.log" | tail -n 1 > "$work/bot.line"
  cat "$work/bot.line"
}

# A squirrel of level 20, whose summers and winters last 30 and 20 minutes, builds its nest.
play_script 'exp 100000'
bot 10 1
for ((round = 1; round <= rounds; ++round)); do
  # The summer's last seconds: the round crosses into winter at once and back about 20 minutes on.
  play_script 'set-season-minutes 29.6'
  bot 30 $((round + 1))
  seasons=$(sed -E 's/.* seasons ([0-9]+) .*/\1/' "$work/bot.line")
  if ((seasons < 2)); then
    echo "soak: round $round crossed $seasons season changes, not two"
    exit 1
  fi
done
echo "soak: $rounds round(s) of 30 game minutes, no sanitizer report"
