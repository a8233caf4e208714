#!/usr/bin/env bash
# Builds the README's CMake example exactly as the README shows it, against tolvo
# installed into a scratch prefix, and checks that the program writes both
# embedded files back byte for byte, also after they change.
# Usage: tests/cmake_example/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/tolvo"
test -f "$work/prefix/share/man/man1/tolvo.1"

# The fenced block that follows the README line "<!-- example: <file> -->".
example() {
  awk -v marker="<!-- example: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$source/README.md"
}
project="$work/demo"
mkdir -p "$project"
example CMakeLists.txt >"$project/CMakeLists.txt"
example demo.c >"$project/demo.c"
test -s "$project/CMakeLists.txt" && test -s "$project/demo.c"

round_trip() {
  cmake --build "$project/build" >/dev/null
  "$project/build/demo" "$work/blob.out" "$work/logo.out"
  cmp "$project/blob.bin" "$work/blob.out"
  cmp "$project/logo.bin" "$work/logo.out"
}
head -c 100000 /dev/urandom >"$project/blob.bin"
head -c 1000 /dev/urandom >"$project/logo.bin"
cmake -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
round_trip
sleep 1
head -c 333 /dev/urandom >"$project/blob.bin"
head -c 77 /dev/urandom >"$project/logo.bin"
round_trip

# tolvo's own message reaches the CMake error, also the one it writes to
# standard output for a bad -C value.
sed -i 's/-c -n logo -v/-c -n logo -v -C 0/' "$project/CMakeLists.txt"
if cmake -S "$project" -B "$project/build" >/dev/null && cmake --build "$project/build" >"$work/failed.log" 2>&1; then
  echo "a bad option was not reported"; exit 1
fi
tr -s " \n" "  " <"$work/failed.log" | grep -q "Columns value out of range!" || { echo "the reason was lost:"; cat "$work/failed.log"; exit 1; }

# find_package refuses a version this package is not.
mkdir -p "$work/too_new"
printf 'cmake_minimum_required(VERSION 3.16)\nproject(too_new NONE)\nfind_package(tolvo 2.0 REQUIRED)\n' \
  >"$work/too_new/CMakeLists.txt"
if cmake -S "$work/too_new" -B "$work/too_new/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null 2>&1; then
  echo "find_package(tolvo 2.0) was accepted"; exit 1
fi
echo "ok: the README example builds and round-trips"
