#!/usr/bin/env bash
# The figures of programs that draw or fill the console window, each beside
# its reference in the same run:
#   animation   C++ programs on the library moving 10,000 circles on a 60 fps
#               timer and 100,000 on a 30 fps one, without a display and under
#               Xvfb with a window manager; the reference is the same loop
#               moving nothing (the timer's own rate). Then the back end's own
#               Java bench, commands sent by a Java program (a second row).
#   console     short lines shown by the console window, a C++ program printing
#               them with std::endl, 100,000 and a million (the window then keeps
#               the latest 100,000); the reference is xterm showing seq's lines
#               on the same display. Both whole processes, start included, and
#               both once their window is up: from the program's first line
#               after the window showed, and seq's own run inside xterm (which
#               ends with at most the terminal's buffer still to show).
#   drawing     one rectangle drawn and written to a PNG file without a display,
#               the whole process; the references are plain Java drawing and
#               writing the same picture, and an empty Java program.
# Medians of several rounds, every case once a round.
#
#   bench/display-figures.sh [build directory] [rounds] [animation|console|drawing ...]
#
# Needs a build with the benches (cmake --build BUILD), xvfb-run, twm and xterm.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
shift $(($# < 2 ? $# : 2))
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(animation console drawing)
for f in qob.jar bench/animation bench/console-window bench/one-rectangle; do
  [ -e "$build/$f" ] || { echo "missing $build/$f: build with the benches first" >&2; exit 1; }
done
cd "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now() { date +%s%N; }
row() { printf '%-58s %14s %14s %8s\n' "$1" "$2" "$3" "$4"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }

# On a display of its own with a window manager, as a desktop has one. Without
# a configuration that names fonts the server has, twm ends at once; with it, it
# places new windows itself instead of waiting for a click.
cat >"$work/twmrc" <<'EOF'
NoDefaults
RandomPlacement
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
EOF
on_display() {
  # The run stops when the window manager did not start: its rows would be without one.
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    twm -f "$0" >/dev/null 2>&1 & manager=$!
    sleep 0.5
    kill -0 "$manager" 2>/dev/null || { echo "the window manager did not start" >&2; exit 1; }
    exec "$@"' "$work/twmrc" "$@"
}

animation() {
  echo "== animation (frames/s, medians of $rounds rounds)"
  row "" "moving" "timer alone" "share"
  local where objects fps
  for where in headless display; do
    for case in "10000 60" "100000 30"; do
      read -r objects fps <<<"$case"
      : >"$work/moving"
      : >"$work/idle"
      for _ in $(seq "$rounds"); do
        local run=(env QOBCONSOLE=terminal ANIMATION_OBJECTS="$objects" ANIMATION_FPS="$fps"
          ANIMATION_SECONDS=3 bench/animation)
        local out
        if [ "$where" = display ]; then out=$(on_display "${run[@]}"); else out=$(env -u DISPLAY "${run[@]}"); fi
        # "<n> objects, a <fps> fps timer: <moving> frames/s (timer alone <idle> frames/s)"
        awk '{ print $7 }' <<<"$out" >>"$work/moving"
        awk '{ print $11 }' <<<"$out" >>"$work/idle"
      done
      local moving idle
      moving=$(median <"$work/moving")
      idle=$(median <"$work/idle")
      row "C++ program, $objects circles, $fps fps timer, $where" "$moving" "$idle" "$(ratio "$moving" "$idle")"
    done
  done
  # The machine may be shared: its load says how far the figures can be trusted.
  echo "load average after the C++ rows: $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ -f backend/qob-bench.jar ]; then
    echo "-- the back end alone, commands from its Java bench (one block a frame):"
    env -u DISPLAY java -cp qob.jar:backend/qob-tests.jar:backend/qob-bench.jar qob.AnimationBench qob.jar 10000 100000 |
      grep "objects moved\|timer only"
  fi
}

# Both timed alike, from just before the process starts to its end, so that
# each counts its own start: xterm ends once seq has ended and it has taken in
# all of seq's lines; the C++ program ends once the back end has answered a
# question asked after its last line, which it answers only once all the lines
# are in the window. The console window stays for its user; its back end is
# ended here, after the clock has stopped.
console_window() {
  on_display sh -c '
    start=$(date +%s%N)
    QOBCONSOLE=window CONSOLE_LINES=$1 "$0" 2>"$2" & program=$!
    backend=
    while [ -z "$backend" ] && kill -0 "$program" 2>/dev/null; do backend=$(pgrep -P "$program" java || true); done
    wait "$program"
    end=$(date +%s%N)
    [ -n "$backend" ] && kill "$backend"
    echo $((end - start))' "$build/bench/console-window" "$1" "$work/shown"
}

# The whole xterm process; seq's own run inside it goes to a file.
xterm_seq() {
  on_display sh -c 'start=$(date +%s%N)
    xterm -e sh -c "a=\$(date +%s%N); seq $0; b=\$(date +%s%N); echo \$((b - a)) > $1" 2>/dev/null
    end=$(date +%s%N); echo $((end - start))' "$1" "$work/seq"
}

console() {
  echo "== console window, short lines (lines/s, medians of $rounds rounds)"
  row "" "console window" "xterm seq" "ratio"
  local lines
  for lines in 100000 1000000; do
    : >"$work/ours"
    : >"$work/xterm"
    : >"$work/ours-shown"
    : >"$work/xterm-shown"
    for _ in $(seq "$rounds"); do
      awk -v n="$lines" -v ns="$(console_window "$lines")" 'BEGIN { printf "%.0f\n", n / (ns / 1e9) }' >>"$work/ours"
      # "<n> lines shown in <ms> ms once the window showed: <rate> lines/s"
      awk '{ print $(NF - 1) }' "$work/shown" >>"$work/ours-shown"
      awk -v n="$lines" -v ns="$(xterm_seq "$lines")" 'BEGIN { printf "%.0f\n", n / (ns / 1e9) }' >>"$work/xterm"
      awk -v n="$lines" '{ printf "%.0f\n", n / ($1 / 1e9) }' "$work/seq" >>"$work/xterm-shown"
    done
    local ours xterm
    ours=$(median <"$work/ours")
    xterm=$(median <"$work/xterm")
    row "$lines lines, whole process" "$ours" "$xterm" "$(ratio "$ours" "$xterm")"
    ours=$(median <"$work/ours-shown")
    xterm=$(median <"$work/xterm-shown")
    row "$lines lines, once the window is up" "$ours" "$xterm" "$(ratio "$ours" "$xterm")"
  done
}

drawing() {
  echo "== one rectangle drawn and written as PNG without a display, whole process (ms, medians of $rounds rounds)"
  mkdir -p "$work/java"
  cat >"$work/java/Rectangle.java" <<'EOF'
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.File;
import javax.imageio.ImageIO;

public final class Rectangle {
    public static void main(String[] args) throws Exception {
        BufferedImage image = new BufferedImage(400, 300, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, 400, 300);
        // A filled GRect of 200 by 120 has its outline drawn too, a pixel wider and higher.
        g.setColor(Color.RED);
        g.fillRect(50, 40, 201, 121);
        g.dispose();
        ImageIO.write(image, "png", new File(args[0]));
    }
}
EOF
  cat >"$work/java/Empty.java" <<'EOF'
public final class Empty {
    public static void main(String[] args) {}
}
EOF
  # The reference must draw the very picture the library draws.
  cat >"$work/java/SamePixels.java" <<'EOF'
import java.awt.image.BufferedImage;
import java.io.File;
import javax.imageio.ImageIO;

public final class SamePixels {
    public static void main(String[] args) throws Exception {
        BufferedImage a = ImageIO.read(new File(args[0]));
        BufferedImage b = ImageIO.read(new File(args[1]));
        boolean same = a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
        for (int y = 0; same && y < a.getHeight(); y++) {
            for (int x = 0; same && x < a.getWidth(); x++) same = a.getRGB(x, y) == b.getRGB(x, y);
        }
        System.exit(same ? 0 : 1);
    }
}
EOF
  javac -d "$work/java" "$work/java/Rectangle.java" "$work/java/Empty.java" "$work/java/SamePixels.java"
  : >"$work/ours"
  : >"$work/plain"
  : >"$work/empty"
  local start end
  for _ in $(seq "$rounds"); do
    start=$(now)
    env -u DISPLAY RECTANGLE_PNG="$work/ours.png" bench/one-rectangle
    end=$(now)
    echo $(( end - start )) >>"$work/ours"
    start=$(now)
    env -u DISPLAY java -XX:+UseSerialGC -cp "$work/java" Rectangle "$work/plain.png"
    end=$(now)
    echo $(( end - start )) >>"$work/plain"
    start=$(now)
    env -u DISPLAY java -XX:+UseSerialGC -cp "$work/java" Empty
    end=$(now)
    echo $(( end - start )) >>"$work/empty"
  done
  java -cp "$work/java" SamePixels "$work/ours.png" "$work/plain.png" ||
    { echo "the library's picture and plain Java's differ" >&2; exit 1; }
  local ours plain empty
  ours=$(median <"$work/ours")
  plain=$(median <"$work/plain")
  empty=$(median <"$work/empty")
  ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
  row "" "library" "plain Java" "ratio"
  row "one rectangle to PNG" "$(ms "$ours")" "$(ms "$plain")" "$(ratio "$ours" "$plain")"
  row "empty Java program (the floor)" "" "$(ms "$empty")" "$(ratio "$ours" "$empty")"
  # The machine may be shared: its load says how far the figures can be trusted.
  echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
}

for part in "${parts[@]}"; do
  case $part in
    animation) animation ;;
    console) console ;;
    drawing) drawing ;;
    *) echo "no part $part: animation, console or drawing" >&2; exit 1 ;;
  esac
done
