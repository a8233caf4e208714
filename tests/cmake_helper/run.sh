#!/usr/bin/env bash
# Installs tolvo from the build tree into a scratch prefix, builds the tiny project
# against the installed package and against the source tree, and checks that the
# embedded array holds the file's bytes, also after the file changes.
# Usage: tests/cmake_helper/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/tolvo"
test -f "$work/prefix/share/man/man1/tolvo.1"

check_embedding() {  # name, extra configure arguments...
  local name=$1
  shift
  local project="$work/$name"
  head -c 1000 /dev/urandom >"$work/$name.bin"
  cmake -S "$source/tests/cmake_helper" -B "$project" -DLOGO_FILE="$work/$name.bin" "$@" >/dev/null
  cmake --build "$project" >/dev/null
  "$project/show_logo" "$work/$name.out"
  cmp "$work/$name.bin" "$work/$name.out"
  # A new input with a newer time must be converted again on the next build.
  sleep 1
  head -c 333 /dev/urandom >"$work/$name.bin"
  cmake --build "$project" >/dev/null
  "$project/show_logo" "$work/$name.out"
  cmp "$work/$name.bin" "$work/$name.out"
  echo "ok: $name"
}

check_embedding installed -DCMAKE_PREFIX_PATH="$work/prefix"
check_embedding source_tree -DTOLVO_SOURCE_DIR="$source" -DTOLVO_EXECUTABLE="$build/tolvo"
