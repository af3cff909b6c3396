#!/bin/sh
# Makes the class-data archive of the back end: a run of the back end through a
# short program's first commands records every class it loads, which later
# runs then map instead of reading and checking them again. With a display the
# console is a window, whose classes are most of the cost.
#
#   train-archive.sh JAVA ARCHIVE [XVFB-RUN]   (run where qob.jar is)
#
# Programs name the jar by its full path, and the archive fits only a jar named
# as it was when the archive was made; so it is recorded by that path too.
#
# No archive is no failure: the back end starts without one, only slower.
set -eu
java=$1
archive=$2
xvfb_run=${3:-}
if [ -n "$xvfb_run" ] && [ -z "${QOB_ARCHIVE_DISPLAY:-}" ]; then
  if QOB_ARCHIVE_DISPLAY=xvfb "$xvfb_run" -a -s "-screen 0 1024x768x24" sh "$0" "$java" "$archive" \
    && [ -s "$archive" ]; then
    exit 0
  fi
  echo "backend: no display for the archive's run; recording it without the console window" >&2
fi
# Never on the screen of whoever builds.
[ -n "${QOB_ARCHIVE_DISPLAY:-}" ] || unset DISPLAY

work=$(mktemp -d)
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

mode=terminal
[ -n "${DISPLAY:-}" ] && mode=window
rm -f "$archive"
mkfifo "$work/commands" "$work/replies"
# A run that hangs must not hang the build.
bound=
command -v timeout >/dev/null && bound="timeout 120"
# Written beside it and moved in place only when whole: a cut-short archive can crash the JVM that maps it.
QOBCONSOLE=$mode $bound "$java" -XX:ArchiveClassesAtExit="$archive.part" -Xlog:disable -Xlog:all=warning:stderr \
  -jar "$PWD/qob.jar" qob-archive <"$work/commands" >"$work/replies" 2>"$work/errors" 3</dev/null 4>/dev/null &
pid=$!
exec 7>"$work/commands" 8<"$work/replies"
cat >&7 <<'EOF'
QOBConsole.print("Hello, archive")
QOBConsole.println()
GCompound.create("0x10")
GWindow.create("0x20", 300, 200, "0x10")
GWindow.setTitle("0x20", "archive")
GRect.create("0x30", 40, 30)
GObject.setColor("0x30", "#0000FF")
GObject.setFilled("0x30", true)
GObject.setLocation("0x30", 10, 10)
GCompound.add("0x10", "0x30")
GOval.create("0x31", 20, 20)
GCompound.add("0x10", "0x31")
GLabel.create("0x32", "label")
GLabel.setFont("0x32", "SansSerif-bold-18")
GCompound.add("0x10", "0x32")
GLabel.getFontAscent("0x32")
GLabel.getGLabelBounds("0x32")
GWindow.getScreenWidth()
GEvent.getNextEvent()
EOF
# Pictures are written too (saveImage, snapshots): the image classes go in the archive.
printf 'GWindow.saveImage("0x20", "%s/archive.png")\nGTimer.pause(300)\n' "$work" >&7
# The pause is the last answer; once it is in, every command has been carried out.
answers=0
while IFS= read -r line <&8; do
  case $line in result:*) answers=$((answers + 1)) ;; esac
  [ "$answers" -eq 6 ] && break
done
# The end writes the archive: a console window would wait for its user, so the
# run is ended as a program's interrupt would end it.
if [ "$mode" = window ]; then kill -TERM "$pid"; else exec 7>&-; fi
status=0
wait "$pid" || status=$?
pid=
if [ "$answers" -ne 6 ] || [ ! -s "$archive.part" ]; then
  # Its console text (on standard error without a window) is shown only then.
  cat "$work/errors" >&2
  echo "backend: no class-data archive (the back end answered $answers of 6, exit status $status);" \
    "it starts without one" >&2
  rm -f "$archive.part"
else
  mv -f "$archive.part" "$archive"
fi
exit 0
