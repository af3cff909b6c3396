#!/usr/bin/env bash
# The console in terminal mode beside the same program on plain standard
# output, in the same run: the whole process of a "hello" program, the time
# from the start of the process to its first line, and the throughput of
# many lines. Each figure is the median of several runs.
#
#   bench/console-throughput.sh [build directory] [lines]
#
# Needs a build with the tests and qob.jar (cmake --build BUILD).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-1000000}
ours=$build/tests/startup-probe
plain=$build/tests/startup-probe-plain
for f in "$ours" "$plain" "$build/qob.jar"; do
  [ -e "$f" ] || { echo "missing $f: build the tests and the back end first" >&2; exit 1; }
done
cd "$build"
export QOBCONSOLE=terminal

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Nanoseconds until the program has ended; its output must be as expected.
whole_process() {
  local program=$1 mode=$2 expected=$3 start end count
  start=$(now)
  count=$(PROBE=$mode PROBE_COUNT=$lines "$program" </dev/null | wc -l)
  end=$(now)
  [ "$count" -eq "$expected" ] || { echo "$program wrote $count lines, not $expected" >&2; exit 1; }
  echo $(( end - start ))
}

# Nanoseconds until its first line can be read.
first_line() {
  local start end
  start=$(now)
  {
    IFS= read -r _
    end=$(now)
    cat >/dev/null
  } < <(PROBE=hello "$1" </dev/null)
  echo $(( end - start ))
}

runs() {
  local times=$1
  shift
  for _ in $(seq "$times"); do "$@"; done | median
}

ms() { awk -v ns="$1" 'BEGIN { printf "%.1f ms", ns / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
row() { printf '%-26s %14s %14s %8s\n' "$1" "$2" "$3" "$4"; }

row "" "library" "plain" "ratio"
hello_ours=$(runs 11 whole_process "$ours" hello 1)
hello_plain=$(runs 11 whole_process "$plain" hello 1)
row '"hello", whole process' "$(ms "$hello_ours")" "$(ms "$hello_plain")" "$(ratio "$hello_ours" "$hello_plain")"
first_ours=$(runs 11 first_line "$ours")
first_plain=$(runs 11 first_line "$plain")
row "start to first line" "$(ms "$first_ours")" "$(ms "$first_plain")" "$(ratio "$first_ours" "$first_plain")"
many_ours=$(runs 5 whole_process "$ours" lines "$lines")
many_plain=$(runs 5 whole_process "$plain" lines "$lines")
rate() { awk -v n="$lines" -v ns="$1" 'BEGIN { printf "%.0f/s", n / (ns / 1e9) }'; }
row "$lines lines" "$(rate "$many_ours")" "$(rate "$many_plain")" "$(ratio "$many_ours" "$many_plain")"
