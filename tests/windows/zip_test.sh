#!/usr/bin/env bash
# The Windows zip as a user gets it: one top folder named after the zip,
# holding bin/tolvo.exe, the licence and the documents in share/doc/tolvo and
# the CMake package in lib/cmake/tolvo, and no usr/. The tolvo.exe from it runs
# the README's first example under Wine as the Linux build does (lines ending
# CR LF); and a small MinGW-w64 project finds the package with
# find_package(tolvo) from the unpacked folder, converts with the Linux tolvo,
# and its program, run under Wine, writes back every embedded file byte for byte.
# Usage: tests/windows/zip_test.sh <zip> <linux tolvo> <tolvo source directory> <x86_64|i686>
# Exits 0 when every check passes, 77 (skipped) when Wine cannot start here,
# after the checks that need no Wine.
set -euo pipefail
zip=$(realpath "$1")
native=$(realpath "$2")
source=$(cd "$3" && pwd)
arch=$4
work=$(mktemp -d)
. "$source/tests/windows/wine_support.sh"
wine_prefix "$work/wine"
fail() { echo "FAILED: $*"; exit 1; }

top=$(basename "$zip" .zip)
unzip -q "$zip" -d "$work/unpacked"
[ "$(ls "$work/unpacked")" = "$top" ] || fail "the zip's top level is not the one folder $top: $(ls "$work/unpacked")"
prefix="$work/unpacked/$top"
for file in bin/tolvo.exe share/doc/tolvo/LICENSE share/doc/tolvo/README.md \
            lib/cmake/tolvo/tolvoConfig.cmake lib/cmake/tolvo/tolvoConfigVersion.cmake; do
  [ -f "$prefix/$file" ] || fail "the zip has no $top/$file"
done
[ ! -e "$prefix/usr" ] || fail "the zip has a usr/ folder"
cmp "$prefix/share/doc/tolvo/LICENSE" "$source/LICENSE" || fail "the zip's LICENSE differs"
echo "ok: the zip's layout"

# The package, found from the unpacked folder; with no TOLVO_EXECUTABLE it names
# the zip's own tolvo.exe, and it builds with the Linux tolvo.
mkdir -p "$work/inputs/sub"
head -c 5001 /dev/urandom >"$work/inputs/blob.bin"
printf '\r\n\032\000' >"$work/inputs/sub/small.bin"
configure_zip_project() {  # build folder, more arguments...
  local folder=$1
  shift
  cmake -S "$source/tests/windows/zip_project" -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-$arch.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" -DINPUTS="$work/inputs" "$@" >"$work/configure.log" 2>&1
}
configure() {  # build folder, more arguments...
  configure_zip_project "$@" || { cat "$work/configure.log"; fail "the project does not configure against the zip"; }
}
configure "$work/own" -DPACKAGE_ONLY=ON
[ "$(cat "$work/own/package_tolvo.txt")" = "$prefix/bin/tolvo.exe" ] \
  || fail "the package names $(cat "$work/own/package_tolvo.txt"), not $prefix/bin/tolvo.exe"
# The zip's tolvo.exe does not run on Linux: the first function call says so,
# naming TOLVO_EXECUTABLE.
if configure_zip_project "$work/refused"; then
  fail "the functions took a tolvo.exe that does not run here"
fi
tr -s ' \n' '  ' <"$work/configure.log" | grep -qF "tolvo_embed: TOLVO_EXECUTABLE $prefix/bin/tolvo.exe does not run on this machine" \
  || { cat "$work/configure.log"; fail "the refusal of the zip's tolvo.exe does not name TOLVO_EXECUTABLE"; }
configure "$work/project" -DTOLVO_EXECUTABLE="$native"
cmake --build "$work/project" -j 4 >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the project does not build"; }
echo "ok: find_package(tolvo) from the zip, and a build with it"

wine_starts_or_skip "$prefix/bin/tolvo.exe"

# The README's first example: printf 'Hello, world' | tolvo -c -n hello -u -v
printf 'Hello, world' | "$native" -c -n hello -u -v | sed 's/$/\r/' >"$work/example.expected"
printf 'Hello, world' | wine "$prefix/bin/tolvo.exe" -c -n hello -u -v >"$work/example.out"
cmp "$work/example.expected" "$work/example.out" || fail "the README's first example differs from the Linux build's"
echo "ok: the README's first example, as on Linux"

mkdir "$work/out"
wine "$work/project/write_back.exe" "$work/out" || fail "write_back.exe reported a fault"
for route in ASM C; do
  cmp "$work/inputs/blob.bin" "$work/out/blob_$route" || fail "blob_$route"
  cmp "$work/inputs/blob.bin" "$work/out/table_$route.0" || fail "table_$route's blob.bin"
  cmp "$work/inputs/sub/small.bin" "$work/out/table_$route.1" || fail "table_$route's sub/small.bin"
done
echo "ok: the embedded files, byte for byte, on both routes"
