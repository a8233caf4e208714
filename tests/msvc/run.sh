#!/usr/bin/env bash
# The MSVC branch of the generated ROUTE C files, compiled without MSVC: clang
# in MSVC mode (--target=x86_64-pc-windows-msvc -fms-compatibility defines
# _MSC_VER and not __GNUC__) compiles what tolvo_embed (ALIGN, NUL_TERMINATED)
# and tolvo_embed_files generate, in a C project and in a CXX-only one, to COFF
# objects. Read with the llvm tools, they must hold global symbols in read-only
# sections, aligned as asked, with the input's bytes and sizes. SECTION on
# ROUTE C must be refused there, naming the route to use; that route, ROUTE
# ASM, must place the bytes in the section.
# Skipped (77) without clang and the llvm tools.
# Usage: tests/msvc/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
for tool in clang clang++ llvm-readobj; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inputs="$work/inputs"
mkdir -p "$inputs/sub"
head -c 1001 /dev/urandom >"$inputs/blob.bin"
head -c 77 /dev/urandom >"$inputs/a.bin"
head -c 300 /dev/urandom >"$inputs/sub/b.bin"

configure() {  # build folder, language, more arguments...
  cmake -S "$source/tests/msvc" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$source/tests/msvc/clang-msvc.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTOLVO_SOURCE_DIR="$source" -DTOLVO_EXECUTABLE="$build/tolvo" \
    -DINPUTS="$inputs" -DLANGUAGE="$2" "${@:3}"
}
fail() { echo "$language: $*"; exit 1; }

. "$source/tests/msvc/coff_object.sh"

load() {  # object library name
  object_file=$(cat "$project/$1.objects")
  [ -f "$object_file" ] || fail "no object for $1"
  llvm-readobj --file-headers "$object_file" | grep -q 'Format: COFF-x86-64' || fail "$1's object is not 64-bit COFF"
  object="$work/$1.$language.object"
  read_object "$object_file" >"$object"
}

size=$(stat -c %s "$inputs/blob.bin")
for language in C CXX; do
  project="$work/$language"
  configure "$project" $language >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure failed"; }
  cmake --build "$project" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the build failed"; }
  grep -q -- '-fms-compatibility' "$project/CMakeCache.txt" || fail "not compiled with -fms-compatibility"

  load blob
  read -r value section < <(expect_global blob)
  expect_aligned blob "$value" "$section" 64
  [ "$(bytes_at "$section" "$value" "$size")" = "$(hex_of "$inputs/blob.bin")" ] || fail "blob does not hold the input's bytes"
  read -r size_value size_section < <(expect_global blob_size)
  [ "$(little_endian "$(bytes_at "$size_section" "$size_value" 8)")" -eq "$size" ] || fail "blob_size is not $size"
  read -r end_value end_section < <(expect_global blob_end)
  expect_pointer "$end_section" "$end_value" blob "$size"

  load text
  read -r value section < <(expect_global text)
  expect_aligned text "$value" "$section" 4096
  [ "$(bytes_at "$section" "$value" $((size + 1)))" = "$(hex_of "$inputs/blob.bin")00" ] \
    || fail "text does not hold the input's bytes and a zero"
  read -r size_value size_section < <(expect_global text_size)
  [ "$(little_endian "$(bytes_at "$size_section" "$size_value" 8)")" -eq "$size" ] || fail "text_size is not $size"

  load assets
  read -r table table_section < <(expect_global assets)
  read -r count_value count_section < <(expect_global assets_count)
  [ "$(little_endian "$(bytes_at "$count_section" "$count_value" 8)")" -eq 2 ] || fail "assets_count is not 2"
  expect_global assets_find >/dev/null
  index=0
  for path in a.bin sub/b.bin; do
    # Each entry is {path, data, size}: two pointers, then the size.
    entry=$((table + index * 24))
    name=$(relocated_to "$table_section" "$entry")
    read -r name_value name_section _ < <(symbol "$name")
    [ "$(bytes_at "$name_section" "$name_value" $((${#path} + 1)))" = "$(printf '%s\0' "$path" | od -An -v -tx1 | tr -d ' \n')" ] \
      || fail "the table's path $path is wrong"
    data=$(relocated_to "$table_section" $((entry + 8)))
    read -r data_value data_section _ < <(symbol "$data")
    [ "$(section_field "$data_section" writable)" = 0 ] || fail "the table's $path is in a writable section"
    expect_aligned "the table's $path" "$data_value" "$data_section" 32
    [ "$(bytes_at "$data_section" "$data_value" "$(stat -c %s "$inputs/$path")")" = "$(hex_of "$inputs/$path")" ] \
      || fail "the table's $path does not hold its bytes"
    [ "$(little_endian "$(bytes_at "$table_section" $((entry + 16)) 8)")" -eq "$(stat -c %s "$inputs/$path")" ] \
      || fail "the table's size of $path is wrong"
    index=$((index + 1))
  done

  load placed
  read -r value section < <(expect_global placed)
  [ "$(section_field "$section" name)" = tvdata ] || fail "placed is in $(section_field "$section" name), not tvdata"
  [ "$(bytes_at "$section" "$value" "$size")" = "$(hex_of "$inputs/blob.bin")" ] || fail "placed does not hold the input's bytes"

  if configure "$work/$language-refused" $language -DREFUSED_SECTION=tvdata >"$work/refused.log" 2>&1; then
    fail "SECTION on ROUTE C was not refused"
  fi
  # CMake wraps the message; its words are read as one line. It names the
  # function, the argument, the compiler's mode and the route to use.
  tr -s ' \n' '  ' <"$work/refused.log" >"$work/refused.line"
  for words in 'tolvo_embed: SECTION' 'MSVC mode' 'use ROUTE ASM'; do
    grep -qF "$words" "$work/refused.line" || { cat "$work/refused.log"; fail "the refusal of SECTION does not say '$words'"; }
  done
  echo "ok: $language, and SECTION on ROUTE C refused"
done
