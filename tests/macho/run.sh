#!/usr/bin/env bash
# Mach-O without a Mac: the files ROUTE ASM writes for macOS, assembled by
# Clang for arm64 and x86_64 macOS, must give global symbols with the names C
# sees there (_blob, _blob_size, _blob_end, _assets, _assets_count) in
# read-only sections, aligned as asked, holding the input's bytes and sizes,
# and private external (hidden from other images).
# Skipped (77) without clang and the llvm tools.
# Usage: tests/macho/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
for tool in clang llvm-nm llvm-objdump llvm-objcopy llvm-readobj; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/inputs/sub" "$work/out"
head -c 1001 /dev/urandom >"$work/inputs/blob.bin"
head -c 77 /dev/urandom >"$work/inputs/a.bin"
head -c 300 /dev/urandom >"$work/inputs/sub/b.bin"
cmake -DTOLVO_SOURCE_DIR="$source" -DTOLVO="$build/tolvo" -DINPUTS="$work/inputs" -DOUT="$work/out" \
  -P "$source/tests/macho/generate.cmake"

fail() { echo "$target: $*"; exit 1; }

# The address, section (segment,section) and global flag of a symbol in an object.
symbol() {  # object, name
  llvm-objdump -t "$1" | awk -v name="$2" '$NF == name { print $1, $(NF - 1), $2; found = 1 } END { exit !found }' \
    || fail "no symbol $2"
}

# `count` bytes at `address` of a section (<segment>,<section>), as hex.
section_bytes() {  # object, section, address, count
  local start
  llvm-objcopy --dump-section="$2=$work/section.bin" "$1" "$work/scratch.o"
  start=$(llvm-readobj --sections "$1" | awk -v want="$2" '
    $1 == "Name:" { name = $2 }
    $1 == "Segment:" { segment = $2 }
    $1 == "Address:" && segment "," name == want { print $2; exit }')
  dd if="$work/section.bin" bs=1 skip=$((0x$3 - start)) count="$4" status=none | od -An -v -tx1 | tr -d ' \n'
}
hex_of() { od -An -v -tx1 "$1" | tr -d ' \n'; }
little_endian() {  # hex bytes -> number
  local hex=$1 value=0 i
  for ((i = ${#hex} - 2; i >= 0; i -= 2)); do value=$((value * 256 + 0x${hex:i:2})); done
  echo "$value"
}

# Name, section, read-only: a global in __TEXT (mapped read-only), or for the
# table, whose entries hold addresses, __DATA,__const (read-only once the
# loader has fixed them up, as Clang places a C table of pointers).
expect_global() {  # object, name, section
  local address section flag
  read -r address section flag < <(symbol "$1" "$2")
  [ "$flag" = g ] || fail "$2 is not global"
  [ "$section" = "$3" ] || fail "$2 is in $section, not $3"
  echo "$address"
}

for target in arm64-apple-macos11 x86_64-apple-macos10.15; do
  for file in blob placed assets; do
    clang --target="$target" -c "$work/out/$file.s" -o "$work/$file.o"
    llvm-objdump -h "$work/$file.o" | grep -q "file format mach-o" || fail "$file.o is not Mach-O"
  done

  size=$(stat -c %s "$work/inputs/blob.bin")
  blob=$(expect_global "$work/blob.o" _blob __TEXT,__const)
  blob_size=$(expect_global "$work/blob.o" _blob_size __TEXT,__const)
  blob_end=$(expect_global "$work/blob.o" _blob_end __TEXT,__const)
  [ $((0x$blob % 64)) -eq 0 ] || fail "_blob is not aligned to 64"
  llvm-readobj --sections "$work/blob.o" | grep -A12 'Name: __const' | grep -q 'Alignment: [6-9]' \
    || fail "the section of _blob is not aligned to 64"
  [ "$(section_bytes "$work/blob.o" __TEXT,__const "$blob" "$size")" = "$(hex_of "$work/inputs/blob.bin")" ] \
    || fail "_blob does not hold the input's bytes"
  [ "$(little_endian "$(section_bytes "$work/blob.o" __TEXT,__const "$blob_size" 8)")" -eq "$size" ] \
    || fail "_blob_size is not $size"
  [ $((0x$blob_end - 0x$blob)) -eq "$size" ] || fail "_blob_end is not at the end"

  placed=$(expect_global "$work/placed.o" _placed __TEXT,__blobs)
  expect_global "$work/placed.o" _placed_size __TEXT,__const >/dev/null
  [ "$(section_bytes "$work/placed.o" __TEXT,__blobs "$placed" $((size + 1)))" = "$(hex_of "$work/inputs/blob.bin")00" ] \
    || fail "_placed does not hold the input's bytes and a zero"

  table=$(expect_global "$work/assets.o" _assets __DATA,__const)
  count=$(expect_global "$work/assets.o" _assets_count __TEXT,__const)
  [ "$(little_endian "$(section_bytes "$work/assets.o" __TEXT,__const "$count" 8)")" -eq 2 ] || fail "_assets_count is not 2"
  index=0
  for path in a.bin sub/b.bin; do
    data=$(symbol "$work/assets.o" "tolvo_embed_assets_$index" | cut -d' ' -f1)
    name=$(symbol "$work/assets.o" "tolvo_embed_assets_${index}_path" | cut -d' ' -f1)
    size=$(stat -c %s "$work/inputs/$path")
    [ $((0x$data % 32)) -eq 0 ] || fail "$path is not aligned to 32"
    [ "$(section_bytes "$work/assets.o" __TEXT,__const "$data" "$size")" = "$(hex_of "$work/inputs/$path")" ] \
      || fail "the table's $path does not hold its bytes"
    [ "$(section_bytes "$work/assets.o" __TEXT,__const "$name" $((${#path} + 1)))" = "$(printf '%s\0' "$path" | od -An -v -tx1 | tr -d ' \n')" ] \
      || fail "the table's path $path is wrong"
    entry=$(printf '%x' $((0x$table + index * 24 + 16)))
    [ "$(little_endian "$(section_bytes "$work/assets.o" __DATA,__const "$entry" 8)")" -eq "$size" ] \
      || fail "the table's size of $path is not $size"
    index=$((index + 1))
  done
  # Kept to the library that holds them: private external (hidden), as on ELF.
  for symbol in _blob _blob_size _blob_end; do
    llvm-nm -m "$work/blob.o" | grep -q "private external $symbol\$" || fail "$symbol is not private external"
  done
  llvm-nm -m "$work/assets.o" | grep -q "private external _assets\$" || fail "_assets is not private external"
  # The entries point at the paths and the data: relocations against them.
  llvm-objdump -r "$work/assets.o" | grep -q tolvo_embed_assets_1_path || fail "no relocation to a path"
  echo "ok: $target"
done
