#!/usr/bin/env bash
# Peak memory (VmHWM) of the display back end while a program floods it:
# console lines into a console window (needs a display, for example under
# xvfb-run -a), and graphics commands without a display. The back end's
# backlog is bounded, so the peak should not grow with the count.
#
#   [xvfb-run -a] bench/backend-memory.sh [build directory] [count]
#
# Needs a build with the tests and qob.jar (cmake --build BUILD). Linux only.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
count=${2:-1000000}
probe=$build/tests/startup-probe
for f in "$probe" "$build/qob.jar"; do
  [ -e "$f" ] || { echo "missing $f: build the tests and the back end first" >&2; exit 1; }
done
cd "$build"

# Runs the probe with the given environment; prints the back end's peak and
# the program's time. The back end is stopped once it is idle after the
# program has ended, since a console window stays open for reading.
peak() {
  local start end backend="" hwm=0 now
  start=$(date +%s%N)
  env "$@" PROBE_COUNT="$count" "$probe" </dev/null >/dev/null &
  local program=$!
  while [ -z "$backend" ] && kill -0 "$program" 2>/dev/null; do
    backend=$(pgrep -P "$program" java || true)
    sleep 0.01
  done
  [ -n "$backend" ] || { echo "no back end seen for: $*" >&2; exit 1; }
  # Read while it runs: without a console window it ends with the program.
  while kill -0 "$program" 2>/dev/null; do
    now=$(awk '/^VmHWM/ { print $2 }' "/proc/$backend/status" 2>/dev/null || true)
    [ -n "$now" ] && hwm=$now
    sleep 0.05
  done
  wait "$program"
  end=$(date +%s%N)
  # A back end may still be at work on what it took in: read on until its
  # processor time stands still for two seconds.
  local cpu="" last=""
  while [ -e "/proc/$backend" ]; do
    cpu=$(awk '{ print $14 + $15 }' "/proc/$backend/stat" 2>/dev/null || true)
    now=$(awk '/^VmHWM/ { print $2 }' "/proc/$backend/status" 2>/dev/null || true)
    [ -n "$now" ] && hwm=$now
    [ -n "$cpu" ] && [ "$cpu" = "$last" ] && break
    last=$cpu
    sleep 2
  done
  kill "$backend" 2>/dev/null || true
  awk -v kb="$hwm" -v ns="$((end - start))" 'BEGIN { printf "%8.0f MB peak  %7.1f s\n", kb / 1024, ns / 1e9 }'
}

if [ -n "${DISPLAY:-}" ]; then
  printf '%-40s' "$count console lines, console window"
  peak QOBCONSOLE=window PROBE=lines
else
  echo "no DISPLAY: the console window row is left out (run under xvfb-run -a)"
fi
printf '%-40s' "$count graphics commands, no display"
peak -u DISPLAY QOBCONSOLE=terminal PROBE=moves
