#!/usr/bin/env bash
# Start-up of the display back end beside an empty Java program, both started
# the same way (java -jar) in the same rounds. Times from starting the process:
#   reference  an empty main, to its exit; a main printing one line, to the line
#   terminal   the first console line on the terminal; the first answer
#   window     (under Xvfb) the first answer; the console window on the screen
# Each round runs every case once, so the machine's ups and downs fall on all
# of them; medians of the rounds.
#
#   bench/backend-startup.sh [build directory] [rounds] [other qob.jar ...]
#
# The build's back end is run as programs run it: with the class-data archive
# of the run's kind beside qob.jar when it is there (qob.jsa in terminal mode,
# qob-display.jsa in window mode), and once more without one. Other archives
# (say, one built from an older tree) are measured beside it in the same rounds.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-11}
shift $(($# < 2 ? $# : 2))
# The back ends measured: a label, the jar, the options it is started with,
# and whether it gets the archives beside it.
labels=() jars=() options=() archived=()
add_backend() { labels+=("$1"); jars+=("$2"); options+=("$3"); archived+=("$4"); }
[ -f "$build/qob.jar" ] || { echo "missing $build/qob.jar: build the back end first (cmake --build BUILD)" >&2; exit 1; }
if [ -f "$build/qob.jsa" ]; then
  add_backend "qob.jar with its archive" "$build/qob.jar" "-XX:+UseSerialGC -Xmx1g" yes
fi
add_backend "qob.jar" "$build/qob.jar" "-XX:+UseSerialGC -Xmx1g" no
for jar in "$@"; do
  [ -f "$jar" ] || { echo "missing $jar" >&2; exit 1; }
  add_backend "$jar" "$(cd "$(dirname "$jar")" && pwd)/$(basename "$jar")" "" no
done
for tool in java javac jar; do
  command -v "$tool" >/dev/null || { echo "needs $tool on the path" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The references: an empty main, and one that prints a line and nothing else.
mkdir "$work/classes"
cat >"$work/Empty.java" <<'EOF'
public final class Empty {
    public static void main(String[] args) {}
}
EOF
cat >"$work/OneLine.java" <<'EOF'
public final class OneLine {
    public static void main(String[] args) {
        System.out.println("first line");
    }
}
EOF
javac -d "$work/classes" "$work/Empty.java" "$work/OneLine.java"
jar --create --file "$work/empty.jar" --main-class Empty -C "$work/classes" Empty.class
jar --create --file "$work/one-line.jar" --main-class OneLine -C "$work/classes" OneLine.class

printf '%s\n' 'QOBConsole.print("first line")' 'QOBConsole.println()' >"$work/print"
printf '%s\n' 'QOBConsole.print("first line")' 'QOBConsole.println()' 'GWindow.getScreenWidth()' >"$work/ask"

elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }

# Milliseconds until the command writes its first line on standard output (or
# ends without one); the line must match the pattern.
first_line() {
  local pattern=$1 start line=
  shift
  start=$EPOCHREALTIME
  {
    IFS= read -r line || true
    local end=$EPOCHREALTIME
    cat >/dev/null
  } < <("$@")
  [[ $line =~ $pattern ]] || { echo "$*: first line \"$line\", expected $pattern" >&2; exit 1; }
  elapsed_ms "$start" "$end"
}

# Back end number $1 in mode $2 (terminal or window), started from the folder
# of its jar as programs start it, with the archive start-up would pass
# (support/startup.cpp).
backend() {
  local n=$1 mode=$2 folder archive= name
  shift 2
  folder=$(dirname "${jars[$n]}")
  cd "$folder"
  if [ "${archived[$n]}" = yes ]; then
    for name in $([ "$mode" = window ] && echo qob-display.jsa) qob.jsa; do
      [ -f "$folder/$name" ] || continue
      archive="-XX:SharedArchiveFile=$folder/$name -Xlog:disable -Xlog:all=warning,cds*=off:stderr"
      break
    done
  fi
  # shellcheck disable=SC2086 # the options are words
  exec java ${options[$n]} $archive -jar "${jars[$n]}" "$@"
}

# A back end in window mode, its commands held open as a running program's
# are: the milliseconds until its first answer, or (with "shown") until its
# console window is on the screen with its first line, polled with xwininfo (a few milliseconds a
# look, which the figure includes). It is ended then: the window would stay.
window_mode() {
  local n=$1 what=$2 title=$3 start end line= pid tries=0
  rm -f "$work/commands" "$work/replies"
  mkfifo "$work/commands" "$work/replies"
  start=$EPOCHREALTIME
  # Its errors are shown only on a failure: one ended while it starts may say so.
  (QOBCONSOLE=window backend "$n" window "$title" <"$work/commands" >"$work/replies" 2>"$work/errors") &
  pid=$!
  exec 7>"$work/commands" 8<"$work/replies"
  if [ "$what" = answer ]; then
    cat "$work/ask" >&7
    IFS= read -r line <&8 || true
    end=$EPOCHREALTIME
    [[ $line =~ ^result:[0-9]+$ ]] || {
      echo "window mode: first line \"$line\", expected an answer" >&2
      cat "$work/errors" >&2
      exit 1
    }
  else
    # The window opens with the first console output.
    cat "$work/print" >&7
    until xwininfo -name "$title" 2>/dev/null | grep -q 'Map State: IsViewable'; do
      tries=$((tries + 1))
      if [ "$tries" -gt 5000 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "no console window \"$title\" came up" >&2
        cat "$work/errors" >&2
        exit 1
      fi
    done
    end=$EPOCHREALTIME
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exec 7>&- 8<&-
  elapsed_ms "$start" "$end"
}

# Console lines reach a back end in terminal mode only from a window that
# could not open; it shows them on standard error.
terminal_line() { (QOBCONSOLE=terminal DISPLAY= backend "$1" terminal startup-probe <"$work/print" 2>&1 >/dev/null); }
terminal_answer() { (QOBCONSOLE=terminal DISPLAY= backend "$1" terminal startup-probe <"$work/ask" 2>/dev/null); }

if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
  # A display number of our own, as a desktop's server has one: with it comes
  # the lock file that spares the back end its connection probe. No reset when
  # the last client leaves: a reset drops a back end connecting just then.
  for n in $(seq 100 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      [ -S "/tmp/.X11-unix/X$n" ] || ! kill -0 "$xvfb" 2>/dev/null && break
      sleep 0.05
    done
    if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb" 2>/dev/null; then
      export DISPLAY=:$n
      break
    fi
    xvfb=
  done
  [ -n "$xvfb" ] || { echo "Xvfb did not start" >&2; exit 1; }
else
  echo "no Xvfb or xwininfo: window mode is left out" >&2
fi

cases=("reference: empty main, to its exit" "reference: one println, to its line")
for ((n = 0; n < ${#jars[@]}; n++)); do
  cases+=("${labels[$n]}: terminal, first console line" "${labels[$n]}: terminal, first answer")
  [ -n "$xvfb" ] && cases+=("${labels[$n]}: window, first answer" "${labels[$n]}: window, console window shown")
done
declare -A times
for ((round = 0; round < rounds; round++)); do
  i=0
  times[$i]+=" $(first_line '^$' java -jar "$work/empty.jar")"; i=$((i + 1))
  times[$i]+=" $(first_line '^first line$' java -jar "$work/one-line.jar")"; i=$((i + 1))
  for ((n = 0; n < ${#jars[@]}; n++)); do
    times[$i]+=" $(first_line '^first line$' terminal_line "$n")"; i=$((i + 1))
    times[$i]+=" $(first_line '^result:[0-9]+$' terminal_answer "$n")"; i=$((i + 1))
    if [ -n "$xvfb" ]; then
      times[$i]+=" $(window_mode "$n" answer startup-probe)"; i=$((i + 1))
      times[$i]+=" $(window_mode "$n" shown "startup-probe-$round-$i")"; i=$((i + 1))
    fi
  done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
medians=()
for ((i = 0; i < ${#cases[@]}; i++)); do medians+=("$(median <<<"${times[$i]}")"); done
reference=$(printf '%s\n' "${medians[0]}" "${medians[1]}" | sort -n | head -n1)
echo "medians of $rounds rounds: ms from the start of the process, its ratio to the faster reference, (fastest-slowest)"
for ((i = 0; i < ${#cases[@]}; i++)); do
  range=$(tr ' ' '\n' <<<"${times[$i]}" | grep . | sort -n | sed -n '1p;$p' | paste -sd- -)
  printf '%8.1f ms %5.2fx  %-58s (%s)\n' "${medians[$i]}" "$(awk -v a="${medians[$i]}" -v b="$reference" 'BEGIN { print a / b }')" \
    "${cases[$i]}" "$range"
done
