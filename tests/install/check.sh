#!/usr/bin/env bash
# The library as a user gets it: installs BUILD into a scratch prefix, builds
# a small console program and a small graphics program outside the tree with
# find_package, with pkg-config, with add_subdirectory and through
# FetchContent, runs each without a display from another working directory
# (the graphics one driven by an event script) and checks what it prints and
# the picture it saves. Installs again into a prefix a shell and a compiler
# are apt to get wrong, and checks that a prefix qob.pc cannot name is
# refused. Then configures the tree without GoogleTest and builds everything
# else.
#
#     tests/install/check.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: check.sh BUILD}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
jobs=$(nproc)

fail() {
  echo "install check FAILED: $*" >&2
  exit 1
}

# project NAME FILES...: a folder outside the tree holding the sample program.
project() {
  local dir=$scratch/$1
  shift
  mkdir -p "$dir"
  cp "$here/program/hello.cpp" "$here/program/picture.cpp" "$here/program/no-entry.cpp" "$@" "$dir"/
  echo "$dir"
}

# expect_run WHAT PROGRAM [LEXICON]: run from an empty folder, no display.
expect_run() {
  local what=$1 program=$2 lexicon=${3:-} expected out err
  expected="read 2 lines: ONE TWO"
  local env_args=(-u DISPLAY -u QOBJAR -u QOBCONSOLE -u QOBSNAPSHOTS)
  if [ -n "$lexicon" ]; then
    env_args+=("LEXICON=$lexicon")
    expected+=$'\n'"apple is a word, xqzt is not a word"
  fi
  out=$(cd "$elsewhere" && printf 'one\ntwo\n' | env "${env_args[@]}" "$program" 2>"$scratch/stderr") ||
    fail "$what: exit status $?: $(cat "$scratch/stderr")"
  err=$(cat "$scratch/stderr")
  [ "$out" = "$expected" ] || fail "$what printed '$out', expected '$expected'"
  [ -z "$err" ] || fail "$what wrote to standard error: $err"
  echo "-- $what: ok"
}

# expect_picture WHAT PROGRAM: the graphics program, from an empty folder, no
# display, one scripted click; the back end must be found and draw.
expect_picture() {
  local what=$1 program=$2 picture=$scratch/picture.png out colour
  rm -f "$picture"
  out=$(cd "$elsewhere" && env -u DISPLAY -u QOBJAR -u QOBCONSOLE -u QOBSNAPSHOTS \
    QOBEVENTS="$here/program/click.events" PICTURE="$picture" timeout 60 "$program" 2>"$scratch/stderr") ||
    fail "$what: exit status $?: $(cat "$scratch/stderr")"
  [ "$out" = "clicked at 30, 40" ] || fail "$what printed '$out': $(cat "$scratch/stderr")"
  [ -f "$picture" ] || fail "$what saved no picture"
  for spot in "30 40 FF0000" "100 80 FFFFFF"; do
    # shellcheck disable=SC2086 # x, y and the colour
    set -- $spot
    colour=$(java -Djava.awt.headless=true "$here/PixelAt.java" "$picture" "$1" "$2")
    [ "$colour" = "$3" ] || fail "$what: the picture is $colour at ($1, $2), expected $3"
  done
  echo "-- $what, a graphics program: ok"
}

echo "-- install into a scratch prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in include/support/main.h include/support/vector.h lib/libqob.a share/qob/qob.jar \
         bin/make-lexicon lib/cmake/qob/qobConfig.cmake lib/pkgconfig/qob.pc; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
# The back end's class-data archive, recorded for the installed jar where that
# can be done at all, must be one its JVM maps (-Xshare:on fails otherwise).
archive=$prefix/share/qob/qob.jsa
if [ -f "$archive" ]; then
  QOBCONSOLE=terminal java -Xshare:on -XX:SharedArchiveFile="$archive" -XX:+UseSerialGC -Xmx1g \
    -jar "$prefix/share/qob/qob.jar" check </dev/null >/dev/null 2>"$scratch/stderr" ||
    fail "the installed qob.jsa does not fit the installed qob.jar: $(cat "$scratch/stderr")"
fi
lexicon=""
if [ -f /usr/share/dict/words ]; then
  lexicon=$prefix/share/qob/words.dawg
  [ -f "$lexicon" ] || fail "the machine has a word list, but no words.dawg is installed"
fi

# Another prefix than the build was configured with, so nothing can lean on it.
dir=$(project find-package "$here/find-package/CMakeLists.txt")
cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$dir/build" >/dev/null
[ -f "$dir/build/qob.jar" ] || fail "qob_add_program did not put qob.jar beside the program"
if [ -f "$archive" ] && [ "$(stat -c %d "$dir/build")" = "$(stat -c %d "$prefix/share/qob")" ]; then
  [ -f "$dir/build/qob.jsa" ] || fail "qob_add_program did not put qob.jsa beside the program"
fi
expect_run "find_package" "$dir/build/hello" "$lexicon"
expect_picture "find_package" "$dir/build/picture"
# Beside the program, or where it was installed: either serves.
rm "$dir/build/qob.jar"
expect_picture "find_package, without the copy of qob.jar" "$dir/build/picture"
if cmake --build "$dir/build" --target no-entry >"$scratch/link.txt" 2>&1; then
  fail "a program without support/main.h linked"
fi
grep -q "include support/main.h" "$scratch/link.txt" ||
  fail "a program without support/main.h failed to link without naming it: $(cat "$scratch/link.txt")"
echo "-- a program without support/main.h: told so at link time"

# pkg_build WHAT PREFIX DIR PROGRAM [COMPILER FLAGS...]: compiles DIR/PROGRAM.cpp
# with pkg-config's flags for the library in PREFIX. pkg-config writes its
# flags for a shell to read, escapes and all, as a Makefile's commands do;
# eval reads them so.
pkg_build() {
  local what=$1 at=$2 dir=$3 program=$4 flags
  shift 4
  flags=$(PKG_CONFIG_PATH="$at/lib/pkgconfig" pkg-config --cflags --libs qob) ||
    fail "$what: pkg-config does not know qob"
  (cd "$dir" && eval "\"\${CXX:-g++}\" \"\$@\" $program.cpp $flags -o $program")
}

# expect_no_entry WHAT PREFIX DIR [COMPILER FLAGS...]: the program without
# support/main.h must fail to link, and say what is missing.
expect_no_entry() {
  local what=$1 at=$2 dir=$3
  shift 3
  if pkg_build "$what" "$at" "$dir" no-entry "$@" >"$scratch/link.txt" 2>&1; then
    fail "$what: a program without support/main.h linked"
  fi
  grep -q "include support/main.h" "$scratch/link.txt" ||
    fail "$what: a program without support/main.h failed to link without naming it: $(cat "$scratch/link.txt")"
}

dir=$(project pkg-config)
pkg_build "pkg-config" "$prefix" "$dir" hello -std=c++17
pkg_build "pkg-config" "$prefix" "$dir" picture -std=c++17
expect_run "pkg-config" "$dir/hello" "$lexicon"
expect_picture "pkg-config" "$dir/picture"
expect_no_entry "pkg-config" "$prefix" "$dir" -std=c++17

# A space, an apostrophe and letters beyond ASCII, which pkg-config escapes,
# and folders named linux and unix, which the GNU dialects define as macros
# (g++'s default dialect, so no -std here). Built by pkg-config from a
# Makefile and by find_package; the back end is found where it was installed.
odd="$scratch/odd/pre fix/it's/Zürich/linux/unix"
echo "-- install into '$odd'"
cmake --install "$build" --prefix "$odd" >/dev/null
dir=$(project odd-pkg-config "$here/program/Makefile")
PKG_CONFIG_PATH="$odd/lib/pkgconfig" make -s -C "$dir" hello picture >"$scratch/make.txt" 2>&1 ||
  fail "make with pkg-config in '$odd': $(cat "$scratch/make.txt")"
expect_run "pkg-config from make, odd prefix" "$dir/hello"
expect_picture "pkg-config from make, odd prefix" "$dir/picture"
expect_no_entry "pkg-config, odd prefix" "$odd" "$dir"
expect_no_entry "pkg-config, odd prefix, gold" "$odd" "$dir" -fuse-ld=gold
echo "-- a program without support/main.h: told so by the bfd and gold linkers"
dir=$(project odd-find-package "$here/find-package/CMakeLists.txt")
cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_PREFIX_PATH="$odd" >/dev/null
cmake --build "$dir/build" >/dev/null
rm "$dir/build/qob.jar"
expect_picture "find_package, odd prefix, without the copy of qob.jar" "$dir/build/picture"

# What a shell would expand or choke on in pkg-config's output.
refused="$scratch/price\$5"
if cmake --install "$build" --prefix "$refused" >"$scratch/refused.txt" 2>&1; then
  fail "an install into '$refused', which qob.pc cannot name, was not refused"
fi
# CMake wraps its messages.
tr -s '\n ' '  ' <"$scratch/refused.txt" | grep -qF "Cannot install into \"$refused\"" ||
  fail "the refused install did not say why: $(cat "$scratch/refused.txt")"
[ ! -e "$refused" ] || fail "the refused install left files in '$refused'"
echo "-- a prefix qob.pc cannot name: refused before anything is installed"

for way in subdirectory fetch-content; do
  dir=$(project $way "$here/$way/CMakeLists.txt")
  cmake -S "$dir" -B "$dir/build" -G Ninja -DQOB_SOURCE="$source" >/dev/null
  cmake --build "$dir/build" -j "$jobs" >/dev/null
  for target in test_vector tournament-graph-test make-lexicon drawing-pad bench_map word-list; do
    if ninja -C "$dir/build" -t targets all | grep -q "^$target:"; then
      fail "$way: the library also built $target"
    fi
  done
  expect_run "$way" "$dir/build/hello"
  expect_picture "$way" "$dir/build/picture"
done

echo "-- without GoogleTest"
nogtest=$scratch/no-gtest
cmake -S "$source" -B "$nogtest" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$scratch/configure.txt" 2>&1 ||
  fail "configure without GoogleTest: $(cat "$scratch/configure.txt")"
grep -q "GoogleTest not found" "$scratch/configure.txt" || fail "no note that GoogleTest is missing"
cmake -S "$source" -B "$nogtest" -DQOB_TESTS=OFF >"$scratch/configure.txt" 2>&1 ||
  fail "configure with QOB_TESTS=OFF: $(cat "$scratch/configure.txt")"
if grep -q "GoogleTest" "$scratch/configure.txt"; then fail "QOB_TESTS=OFF still looks for GoogleTest"; fi
cmake --build "$nogtest" -j "$jobs" >/dev/null
for program in tournament-graph-test drawing-pad make-lexicon qob.jar; do
  [ -e "$nogtest/$program" ] || fail "without GoogleTest $program was not built"
done
echo "-- install check passed"
