#!/usr/bin/env bash
# Fails when modules of the library depend on one another in a circle, by
# their includes or by the calls between their compiled sources. A module
# is a header and its source, named by the file name without extension
# (support/internal/pipe.h and support/pipe.cpp are "pipe").
#
#     tools/check-layers.sh SOURCE_DIR LIBRARY
set -euo pipefail
src=${1:?usage: check-layers.sh SOURCE_DIR LIBRARY}
lib=${2:?usage: check-layers.sh SOURCE_DIR LIBRARY}
[ -r "$lib" ] || { echo "check-layers: cannot read $lib" >&2; exit 2; }
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

module() {
  local name=${1##*/}
  echo "${name%%.*}"
}

# Includes: "from to include".
shopt -s nullglob
for file in "$src"/support/*.h "$src"/support/*.cpp "$src"/support/internal/*.h "$src"/support/internal/*.cpp; do
  from=$(module "$file")
  sed -nE 's@^#include "support/(internal/)?([^"]+)\.h".*@\2@p' "$file" | while read -r to; do
    [ "$to" = "$from" ] || echo "$from $to include"
  done
done >>"$edges"

# Calls: a symbol one object needs and another defines for good (weak
# symbols, such as inline functions and templates, are made wherever used).
nm -A "$lib" | awk '
  {
    n = split($1, where, ":")
    object = where[n - 1]
    sub(/\..*$/, "", object)
    if ($2 ~ /^[TDBR]$/) defined[$3] = object
    if ($2 == "U") needs[object, $3] = 1
  }
  END {
    for (key in needs) {
      split(key, part, SUBSEP)
      to = defined[part[2]]
      if (to != "" && to != part[1]) print part[1], to, "call"
    }
  }' | sort -u >>"$edges"

if ! loop=$(cut -d' ' -f1,2 "$edges" | tsort 2>&1 >/dev/null); [ -n "$loop" ]; then
  echo "The library's modules depend on one another in a circle:" >&2
  members=$(echo "$loop" | grep -v 'input contains a loop' | sed 's/^tsort: //' | sort -u)
  while read -r from to kind; do
    if grep -qx "$from" <<<"$members" && grep -qx "$to" <<<"$members"; then
      echo "  $from -> $to ($kind)" >&2
    fi
  done < <(sort -u "$edges")
  exit 1
fi
echo "No circle among $(cut -d' ' -f1,2 "$edges" | tr ' ' '\n' | sort -u | wc -l) modules"
