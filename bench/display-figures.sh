#!/usr/bin/env bash
# The figures of programs that draw or fill the console window, each beside
# its reference in the same run:
#   animation   C++ programs on the library moving 10,000 circles on a 60 fps
#               timer and 100,000 on a 30 fps one, without a display and under
#               Xvfb with a window manager; the reference is the same loop
#               moving nothing (the timer's own rate). Then the back end's own
#               Java bench, commands sent by a Java program (a second row).
#   console     short lines shown by the console window, a C++ program printing
#               them with std::endl; the reference is xterm showing seq's lines
#               on the same display.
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

# On a display of its own with a window manager, as a desktop has one.
on_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'twm >/dev/null 2>&1 & exec "$@"' sh "$@"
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
  if [ -f backend/qob-bench.jar ]; then
    echo "-- the back end alone, commands from its Java bench (one block a frame):"
    env -u DISPLAY java -cp qob.jar:backend/qob-tests.jar:backend/qob-bench.jar qob.AnimationBench qob.jar 10000 100000 |
      grep "objects moved\|timer only"
  fi
}

# Lines a second shown by the console window: the program says so once the
# window holds them. The window stays for its user; the back end is ended here.
console_window() {
  on_display sh -c '
    QOBCONSOLE=window CONSOLE_LINES=100000 "$0" 2>"$1" & program=$!
    backend=
    while [ -z "$backend" ] && kill -0 "$program" 2>/dev/null; do backend=$(pgrep -P "$program" java || true); done
    wait "$program"
    [ -n "$backend" ] && kill "$backend"
    true' "$build/bench/console-window" "$work/console"
  awk '{ print $(NF - 1) }' "$work/console"
}

xterm_seq() {
  on_display sh -c 'start=$(date +%s%N); xterm -e seq 100000 2>/dev/null; end=$(date +%s%N); echo $(( (end - start) ))'
}

console() {
  echo "== console window, 100,000 short lines (lines/s, medians of $rounds rounds)"
  : >"$work/ours"
  : >"$work/xterm"
  for _ in $(seq "$rounds"); do
    console_window >>"$work/ours"
    awk -v ns="$(xterm_seq)" 'BEGIN { printf "%.0f\n", 100000 / (ns / 1e9) }' >>"$work/xterm"
  done
  local ours xterm
  ours=$(median <"$work/ours")
  xterm=$(median <"$work/xterm")
  row "" "console window" "xterm seq" "ratio"
  row "lines/s" "$ours" "$xterm" "$(ratio "$ours" "$xterm")"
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
