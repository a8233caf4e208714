#!/usr/bin/env bash
# Builds the README's Meson example exactly as the README shows it, with tolvo
# installed into a scratch prefix and on the PATH, and checks that the program
# writes the embedded file back byte for byte, also after it changes. Skipped
# (77) without meson and ninja.
# Usage: tests/meson_example/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
for tool in meson ninja; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
export PATH="$work/prefix/bin:$PATH"

. "$source/tests/readme_example.sh"
project="$work/demo"
mkdir -p "$project"
example meson.build >"$project/meson.build"
example "meson demo.c" >"$project/demo.c"
test -s "$project/meson.build" && test -s "$project/demo.c"

round_trip() {
  ninja -C "$project/build" >"$work/ninja.log" 2>&1 || { cat "$work/ninja.log"; exit 1; }
  "$project/build/demo" "$work/blob.out"
  cmp "$project/blob.bin" "$work/blob.out"
}
head -c 100001 /dev/urandom >"$project/blob.bin"
meson setup "$project/build" "$project" >"$work/setup.log" 2>&1 || { cat "$work/setup.log"; exit 1; }
round_trip
sleep 1
head -c 333 /dev/urandom >"$project/blob.bin"
round_trip
echo "ok: the README's Meson example builds and round-trips"
