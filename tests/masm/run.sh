#!/usr/bin/env bash
# ROUTE MASM without MSVC: a MinGW-w64 project (tests/masm) whose ASM_MASM
# assembler is llvm-ml-19 embeds files with tolvo_embed (ALIGN 64, 4096 and
# 8192, NUL_TERMINATED, SECTION, an empty file, an odd size, every byte value)
# and tolvo_embed_files, for 64- and 32-bit Windows. Read with llvm-readobj-19,
# each object must hold global symbols (with the leading underscore of 32-bit
# Windows) in read-only sections aligned as asked, the input's bytes, their size
# and an end that is the data plus the size; the program, run under Wine, must
# write every file back byte for byte, also after a rebuild for changed bytes of
# the same size, and a rebuild with nothing changed must assemble nothing. Last,
# what the route refuses where ASM_MASM is enabled. Also, one program built
# in Debug and in Release by Ninja Multi-Config.
# Skipped (77) without llvm-ml-19, llvm-readobj-19, MinGW-w64 or ninja, and after the
# object checks when Wine cannot start here.
# Usage: tests/masm/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
for tool in llvm-ml-19 llvm-readobj-19 x86_64-w64-mingw32-gcc i686-w64-mingw32-gcc ninja; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
. "$source/tests/windows/wine_support.sh"
wine_prefix "$work/wine"
readobj=llvm-readobj-19
fail() { echo "FAILED: $arch: $*"; exit 1; }
. "$source/tests/msvc/coff_object.sh"

inputs="$work/inputs"
mkdir -p "$inputs/sub"
head -c 1001 /dev/urandom >"$inputs/odd.bin"
head -c 1 /dev/urandom >"$inputs/one.bin"
: >"$inputs/empty.bin"
for ((i = 0; i < 256; i++)); do printf "\\$(printf %03o "$i")"; done >"$inputs/every.bin"
cp "$inputs/every.bin" "$inputs/sub/every.bin"

configure() {  # build folder, more arguments...
  cmake -S "$source/tests/masm" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-$arch.cmake" \
    -DCMAKE_ASM_MASM_COMPILER=llvm-ml-19 -DTOLVO_SOURCE_DIR="$source" -DTOLVO_EXECUTABLE="$build/tolvo" \
    -DINPUTS="$inputs" "${@:2}"
}
load() {  # object library name
  object_file=$(tr ';' '\n' <"$project/$1.objects" | grep '\.asm\.obj$' || true)
  [ -f "$object_file" ] || fail "no assembled object for $1"
  "$readobj" --file-headers "$object_file" | grep -q "Format: $format" || fail "$1's object is not $format"
  object="$work/$1.$arch.object"
  read_object "$object_file" >"$object"
}
size_at() {  # section number, value
  little_endian "$(bytes_at "$1" "$2" "$pointer_size")"
}
# One file's data, `expected` the hex of what must be there (its bytes, and the
# zero byte of NUL_TERMINATED), aligned to `align`; prints its value and section.
expect_data() {  # symbol, expected hex, align
  local value section
  read -r value section < <(expect_global "$1")
  expect_aligned "$1" "$value" "$section" "$3"
  [ "$(bytes_at "$section" "$value" $((${#2} / 2)))" = "$2" ] || fail "$1 does not hold its bytes"
  echo "$value $section"
}

# tolvo_embed's calls: library, input, alignment, zero byte, section (- for none).
check_embeddings() {
  local library input align nul placed_in value section expected size
  while read -r library input align nul placed_in; do
    load "$library"
    expected=$(hex_of "$inputs/$input")
    [ "$nul" = 1 ] && expected="${expected}00"
    read -r value section < <(expect_data "$prefix$library" "$expected" "$align")
    if [ "$placed_in" != - ]; then
      [ "$(section_field "$section" name)" = "$placed_in" ] || fail "$library is in $(section_field "$section" name), not $placed_in"
    fi
    size=$(stat -c %s "$inputs/$input")
    read -r size_value size_section < <(expect_global "${prefix}${library}_size")
    [ "$(size_at "$size_section" "$size_value")" -eq "$size" ] || fail "${library}_size is not $size"
    read -r end_value end_section < <(expect_global "${prefix}${library}_end")
    [ "$end_section" = "$section" ] && [ $((end_value)) -eq $((value + size)) ] \
      || fail "${library}_end is not $library + $size"
  done <<'EMBEDDINGS'
blob odd.bin 64 0 -
page odd.bin 4096 1 -
wide one.bin 8192 0 -
empty empty.bin 16 1 -
every every.bin 16 0 -
placed odd.bin 16 0 tvdata
EMBEDDINGS
}

# A table's entries {path, data, size}, each field a pointer wide.
check_table() {  # name, alignment, zero byte, paths...
  local table=$1 align=$2 nul=$3 index=0 path entry name data expected
  shift 3
  load "$table"
  read -r value section < <(expect_global "$prefix$table")
  read -r count_value count_section < <(expect_global "${prefix}${table}_count")
  [ "$(size_at "$count_section" "$count_value")" -eq $# ] || fail "${table}_count is not $#"
  for path in "$@"; do
    entry=$((value + index * 3 * pointer_size))
    name=$(relocated_to "$section" "$entry")
    read -r name_value name_section _ < <(symbol "$name")
    [ "$(bytes_at "$name_section" "$name_value" $((${#path} + 1)))" = "$(printf '%s\0' "$path" | od -An -v -tx1 | tr -d ' \n')" ] \
      || fail "$table's path $path is wrong"
    data=$(relocated_to "$section" $((entry + pointer_size)))
    read -r data_value data_section _ < <(symbol "$data")
    [ "$(section_field "$data_section" writable)" = 0 ] || fail "$table's $path is in a writable section"
    expect_aligned "$table's $path" "$data_value" "$data_section" "$align"
    expected=$(hex_of "$inputs/$path")
    [ "$nul" = 1 ] && expected="${expected}00"
    [ "$(bytes_at "$data_section" "$data_value" $((${#expected} / 2)))" = "$expected" ] || fail "$table's $path does not hold its bytes"
    [ "$(size_at "$section" $((entry + 2 * pointer_size)))" -eq "$(stat -c %s "$inputs/$path")" ] \
      || fail "$table's size of $path is wrong"
    index=$((index + 1))
  done
}

# The program under Wine writes every file back into a fresh folder.
check_round_trip() {
  rm -rf "$work/out"
  mkdir "$work/out"
  wine "$project/write_back.exe" "$work/out" || fail "write_back.exe reported a fault"
  for pair in blob:odd.bin page:odd.bin wide:one.bin empty:empty.bin every:every.bin placed:odd.bin \
              assets.0:odd.bin assets.1:empty.bin assets.2:sub/every.bin assets.3:one.bin \
              texts.0:one.bin texts.1:sub/every.bin; do
    cmp "$inputs/${pair#*:}" "$work/out/${pair%%:*}" || fail "${pair%%:*} was not written back as ${pair#*:}"
  done
}

wine_runs=1
wine cmd /c exit 0 >/dev/null 2>&1 || wine_runs=0
for target in x86_64:8:COFF-x86-64: i686:4:COFF-i386:_; do
  IFS=: read -r arch pointer_size format prefix <<<"$target"
  project="$work/$arch"
  configure "$project" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure failed"; }
  cmake --build "$project" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the build failed"; }
  check_embeddings
  check_table assets 32 0 odd.bin empty.bin sub/every.bin one.bin
  check_table texts 64 1 one.bin sub/every.bin
  echo "ok: $arch objects"
  [ "$wine_runs" = 1 ] || continue
  check_round_trip
  echo "ok: $arch round trip under Wine"
done

if [ "$wine_runs" = 1 ]; then
  # Nothing changed: nothing is assembled again. New bytes of the same size:
  # a new wrapper, and the program has them.
  arch=x86_64
  project="$work/$arch"
  object=$(grep '\.asm\.obj$' "$project/blob.objects")
  before=$(stat -c %Y.%y "$object")
  cmake --build "$project" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the rebuild failed"; }
  [ "$(stat -c %Y.%y "$object")" = "$before" ] || fail "a rebuild with nothing changed assembled blob again"
  wrapper=$(find "$project" -name blob.asm)
  cp "$wrapper" "$work/blob.asm.before"
  head -c 1001 /dev/urandom >"$inputs/odd.bin"
  cmake --build "$project" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the rebuild failed"; }
  # The text the assembler (or a cache in front of it) is given changes with the bytes.
  ! cmp -s "$wrapper" "$work/blob.asm.before" || fail "blob's wrapper is the same for other bytes"
  check_round_trip
  echo "ok: rebuilds"
fi

# A generator of several configurations: each configuration's conversion is
# given the route's own options, in a project of its own (tests/masm's
# object lists are written once, for one configuration).
arch=x86_64
mkdir -p "$work/multi_source"
cat >"$work/multi_source/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(masm_multi C ASM_MASM)
include("$source/cmake/TolvoEmbed.cmake")
add_executable(app main.c)
tolvo_embed(app NAME blob INPUT "$inputs/odd.bin" ROUTE MASM)
CMAKE
printf '#include "tolvo/blob.h"\nint main(void) { return blob_size == 1001 ? 0 : 1; }\n' >"$work/multi_source/main.c"
cmake -S "$work/multi_source" -B "$work/multi" -G "Ninja Multi-Config" \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-$arch.cmake" -DCMAKE_ASM_MASM_COMPILER=llvm-ml-19 \
  -DTOLVO_EXECUTABLE="$build/tolvo" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "Ninja Multi-Config: configure failed"; }
for config in Debug Release; do
  cmake --build "$work/multi" --config $config >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "Ninja Multi-Config: the $config build failed"; }
done
echo "ok: Ninja Multi-Config, Debug and Release"

# Refused where ASM_MASM is enabled: the words the message must hold, and the
# call; for Windows, and last for this machine's own ELF target.
refused() {  # expected words, call, configure...
  if "${@:3}" -DREFUSED="$2" >"$work/refused.log" 2>&1; then
    fail "accepted: $2"
  fi
  tr -s ' \n' '  ' <"$work/refused.log" | grep -qF "$1" || { cat "$work/refused.log"; fail "refused without naming $1: $2"; }
}
arch=x86_64
while IFS='|' read -r expected call; do
  refused "$expected" "$call" configure "$work/refused"
done <<'CASES'
tolvo_embed: ALIGN 16384 is more than the COFF object format holds (8192)|tolvo_embed(refused NAME x INPUT ${INPUTS}/odd.bin ROUTE MASM ALIGN 16384)
tolvo_embed: SECTION tvdata123: a section name of a Windows image holds 8 characters|tolvo_embed(refused NAME x INPUT ${INPUTS}/odd.bin ROUTE MASM SECTION tvdata123)
tolvo_embed_files: SECTION .tvdata: ROUTE MASM takes no section name that begins with a dot|tolvo_embed_files(refused NAME t FILES ${INPUTS}/odd.bin ROUTE MASM SECTION .tvdata)
CASES
refused "tolvo_embed: ROUTE MASM writes COFF objects, for Windows, not for this ELF target" \
  'tolvo_embed(refused NAME x INPUT ${INPUTS}/odd.bin ROUTE MASM)' \
  cmake -S "$source/tests/masm" -B "$work/native" -DCMAKE_ASM_MASM_COMPILER=llvm-ml-19 -DTOLVO_SOURCE_DIR="$source" \
  -DTOLVO_EXECUTABLE="$build/tolvo" -DINPUTS="$inputs"
echo "ok: refusals"
[ "$wine_runs" = 1 ] || { echo "SKIPPED: the round trips, since Wine cannot start here"; exit 77; }
