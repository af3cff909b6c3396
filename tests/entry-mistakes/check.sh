#!/bin/sh
# Builds each mistake with the compiler given and checks that it fails with
# words on what to do: check.sh COMPILER SOURCE-ROOT SUPPORT-LIBRARY
set -u
compiler=$1 root=$2 library=$3
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
expect() {
    name=$1 words=$2
    shift 2
    if "$compiler" -std=c++17 -I"$root" "$@" -o "$out/program" > "$out/said" 2>&1; then
        echo "$name: built, but should not have"
        failed=1
    elif ! grep -qF "$words" "$out/said"; then
        echo "$name: no \"$words\" in:"
        cat "$out/said"
        failed=1
    fi
}
expect "main after the header" "your program's entry is Main" -c "$here/own-main-after.cpp"
expect "main before the header" "Your program's entry is Main" -c "$here/own-main-before.cpp"
expect "the header in two sources" "include support/main.h in one source only" \
    "$here/first-source.cpp" "$here/second-source.cpp" "$library"
exit $failed
