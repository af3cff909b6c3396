#!/usr/bin/env bash
# The kings run as a user starts it at a terminal, whole process, beside the
# plain program (bench/plain-kings, standard library only) on the same
# files: both run alternately under a pseudo-terminal without a display,
# from the build root, and the medians of their times are compared. Wall
# time is what a user waits; processor time (user and system, of the
# program and its pseudo-terminal) holds up better on a loaded machine.
#
#   bench/kings-run.sh [build directory] [runs]
#
# Needs a build with the benchmarks (cmake --build BUILD). Linux only.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
for f in "$build/tournament-graph-test" "$build/bench/plain-kings"; do
  [ -x "$f" ] || { echo "missing $f: build everything first" >&2; exit 1; }
done
cd "$build"
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# "wall cpu" in milliseconds for one run; the output must be the 200 lines
# of a passing run.
run_ms() {
  local times
  times=$( { TIMEFORMAT='%3R %3U %3S'; time env -u DISPLAY -u QOBCONSOLE script -qec "$1" /dev/null >"$output"; } 2>&1 )
  grep -q "size 200: PASSED" "$output" && grep -q "All done!!! " "$output" ||
    { echo "$1 did not pass: $(cat "$output")" >&2; exit 1; }
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$times"
}

# median FIELD: of the lines on standard input.
median() {
  cut -d' ' -f"$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

ours=""
plain=""
# The machine may be shared: its load goes with the figures.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run_ms ./tournament-graph-test >/dev/null  # warm the file cache
for ((i = 0; i < runs; i++)); do
  ours+="$(run_ms ./tournament-graph-test)"$'\n'
  plain+="$(run_ms ./bench/plain-kings)"$'\n'
done
echo "kings run at a terminal, median of $runs runs each (ms);" \
  "load average before $load_before, after $(cut -d' ' -f1-3 /proc/loadavg):"
printf '  %-22s %6s %6s\n' "" wall cpu
for f in 1 2; do
  o[f]=$(printf '%s' "$ours" | median $f)
  p[f]=$(printf '%s' "$plain" | median $f)
done
printf '  %-22s %6s %6s\n' tournament-graph-test "${o[1]}" "${o[2]}"
printf '  %-22s %6s %6s\n' plain-kings "${p[1]}" "${p[2]}"
awk -v ow="${o[1]}" -v oc="${o[2]}" -v pw="${p[1]}" -v pc="${p[2]}" \
  'BEGIN { printf "  %-22s %5.2fx %5.2fx\n", "ratio", ow / pw, oc / pc }'
