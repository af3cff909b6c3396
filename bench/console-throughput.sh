#!/usr/bin/env bash
# Console throughput through the display back end in terminal mode, beside
# the same program writing to plain standard output, and the time from the
# start of the process to its first line on the terminal.
#
#   bench/console-throughput.sh [build directory] [lines]
#
# Needs a build with the tests and qob.jar (cmake --build BUILD).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-100000}
through=$build/tests/startup-probe
plain=$build/tests/startup-probe-plain
for f in "$through" "$plain" "$build/qob.jar"; do
  [ -e "$f" ] || { echo "missing $f: build the tests and the back end first" >&2; exit 1; }
done
cd "$build"
export QOBCONSOLE=terminal PROBE=lines PROBE_COUNT=$lines

now() { date +%s%N; }

# Best of three; the pipe to wc ends only when the back end, which holds the
# program's output too, has written the last line.
best() {
  local program=$1 best=0
  for _ in 1 2 3; do
    local start end count elapsed
    start=$(now)
    count=$("$program" </dev/null | wc -l)
    end=$(now)
    [ "$count" -eq "$lines" ] || { echo "$program wrote $count lines, not $lines" >&2; exit 1; }
    elapsed=$(( end - start ))
    if [ "$best" -eq 0 ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  echo "$best"
}

plain_ns=$(best "$plain")
through_ns=$(best "$through")
rate() { awk -v n="$lines" -v ns="$1" 'BEGIN { printf "%.0f", n / (ns / 1e9) }'; }
printf '%-28s %12s lines/s  (%d lines in %.3f s)\n' "plain standard output" "$(rate "$plain_ns")" "$lines" \
  "$(awk -v ns="$plain_ns" 'BEGIN { print ns / 1e9 }')"
printf '%-28s %12s lines/s  (%d lines in %.3f s)\n' "through the back end" "$(rate "$through_ns")" "$lines" \
  "$(awk -v ns="$through_ns" 'BEGIN { print ns / 1e9 }')"
awk -v a="$through_ns" -v b="$plain_ns" 'BEGIN { printf "%-28s %12.1fx slower\n", "back end / plain", a / b }'

first_line_ms() {
  local start end
  start=$(now)
  {
    IFS= read -r _
    end=$(now)
    cat >/dev/null
  } < <(PROBE=hello "$1" </dev/null)
  echo $(( (end - start) / 1000000 ))
}
printf '%-28s %9s ms through the back end, %s ms plain\n' "start to first line" \
  "$(first_line_ms "$through")" "$(first_line_ms "$plain")"
