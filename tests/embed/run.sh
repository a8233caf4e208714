#!/usr/bin/env bash
# Builds the embedding project with gcc, with clang, and for Windows with
# MinGW-w64 (run under Wine), and checks that both programs write back every
# embedded file byte for byte, also after an input changes. A toolchain that is
# not installed is reported and passed over; with none, the test is skipped (77).
# Usage: tests/embed/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEPREFIX="$work/wine"

inputs="$work/inputs"
mkdir -p "$inputs"
head -c 100003 /dev/urandom >"$inputs/random.bin"
: >"$inputs/empty.bin"
printf '\377' >"$inputs/one.bin"
head -c 777 /dev/urandom >"$inputs/a file with spaces.bin"

check_outputs() {  # runner, program, output directory
  local runner=$1 program=$2 out=$3 name
  rm -rf "$out" && mkdir -p "$out"
  $runner "$program" "$out"
  for name in random_ASM random_C default_route; do cmp "$inputs/random.bin" "$out/$name"; done
  for name in empty_ASM empty_C; do cmp "$inputs/empty.bin" "$out/$name"; done
  for name in one_ASM one_C; do cmp "$inputs/one.bin" "$out/$name"; done
  for name in spaced_ASM spaced_C; do cmp "$inputs/a file with spaces.bin" "$out/$name"; done
}

built=0
check_toolchain() {  # name, runner, executable suffix, configure arguments...
  local name=$1 runner=$2 suffix=$3
  shift 3
  local project="$work/$name"
  if ! cmake -S "$source/tests/embed" -B "$project" -DTOLVO_SOURCE_DIR="$source" \
      -DTOLVO_EXECUTABLE="$build/tolvo" -DINPUTS="$inputs" "$@" >"$work/$name.log" 2>&1; then
    echo "passed over: $name cannot configure here"; tail -n 5 "$work/$name.log"; return 0
  fi
  cmake --build "$project" -j 4 >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  for program in write_back_c write_back_cpp; do
    check_outputs "$runner" "$project/$program$suffix" "$work/$name-out"
  done
  # A changed input must be converted again on the next build.
  sleep 1
  head -c 5000 /dev/urandom >"$inputs/random.bin"
  cmake --build "$project" -j 4 >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  check_outputs "$runner" "$project/write_back_c$suffix" "$work/$name-out"
  echo "ok: $name"
  built=$((built + 1))
}

command -v gcc >/dev/null && check_toolchain gcc "" "" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
command -v clang >/dev/null && check_toolchain clang "" "" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
if command -v x86_64-w64-mingw32-gcc >/dev/null && command -v wine >/dev/null && wine cmd /c exit 0 >/dev/null 2>&1; then
  check_toolchain mingw-w64 wine .exe -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake"
else
  echo "passed over: MinGW-w64 with Wine"
fi
[ "$built" -gt 0 ] || exit 77
