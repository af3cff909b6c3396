#!/usr/bin/env bash
# The kings run as a user starts it at a terminal, whole process, beside the
# plain program (bench/plain-kings, standard library only) on the same
# files: both run alternately under a pseudo-terminal without a display,
# from the build root, and the medians of their wall times are compared.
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

# Milliseconds of wall time for one run at a terminal; the output must be
# the 200 lines of a passing run.
run_ms() {
  local start end out
  start=$(date +%s%N)
  out=$(env -u DISPLAY -u QOBCONSOLE script -qec "$1" /dev/null)
  end=$(date +%s%N)
  case "$out" in
    *"size 200: PASSED"*"All done!!! "*) ;;
    *) echo "$1 did not pass: $out" >&2; exit 1 ;;
  esac
  echo $(((end - start) / 1000000))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

ours=()
plain=()
run_ms ./tournament-graph-test >/dev/null  # warm the file cache
for ((i = 0; i < runs; i++)); do
  ours+=("$(run_ms ./tournament-graph-test)")
  plain+=("$(run_ms ./bench/plain-kings)")
done
o=$(printf '%s\n' "${ours[@]}" | median)
p=$(printf '%s\n' "${plain[@]}" | median)
echo "kings run at a terminal, median of $runs runs each:"
echo "  tournament-graph-test  $o ms"
echo "  plain-kings            $p ms"
awk -v o="$o" -v p="$p" 'BEGIN { printf "  ratio                  %.2fx\n", o / p }'
