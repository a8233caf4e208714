# Sourced by the scripts that read COFF objects with the llvm tools, once they
# have `fail`. They set `object_file` (the object) and `object` (what
# read_object printed of it); `readobj` is the llvm-readobj to run and
# `pointer_size` the bytes of a pointer (8 unless set).
readobj=${readobj:-llvm-readobj}
pointer_size=${pointer_size:-8}

# The symbols, sections and relocations of one object, as lines:
#   symbol <name> <value> <section number> <storage class>
#   section <number> <name> <file offset> <size> <alignment> <writable 0|1>
#   relocation <section number> <offset, 0x in capitals> <symbol>
read_object() {  # object
  "$readobj" --symbols "$1" | awk '
    $1 == "Name:" { name = $2 }
    $1 == "Value:" { value = $2 }
    $1 == "Section:" { section = $NF; gsub(/[()]/, "", section) }
    $1 == "StorageClass:" { print "symbol", name, value, section, $2 }'
  "$readobj" --sections "$1" | awk '
    function flush() { if (number != "") print "section", number, name, offset, size, align, writable }
    $1 == "Number:" { flush(); number = $2; align = 1; writable = 0 }
    $1 == "Name:" { name = $2 }
    $1 == "RawDataSize:" { size = $2 }
    $1 == "PointerToRawData:" { offset = $2 }
    $1 ~ /^IMAGE_SCN_ALIGN_[0-9]+BYTES$/ { align = $1; gsub(/[^0-9]/, "", align) }
    $1 == "IMAGE_SCN_MEM_WRITE" { writable = 1 }
    END { flush() }'
  "$readobj" --relocations "$1" | awk '
    $1 == "Section" { section = $2; gsub(/[()]/, "", section) }
    $1 ~ /^0x/ { print "relocation", section, $1, $3 }'
}

# The value, section number and storage class of a symbol.
symbol() {  # name
  awk -v name="$1" '$1 == "symbol" && $2 == name { print $3, $4, $5; found = 1 } END { exit !found }' "$object" \
    || fail "no symbol $1"
}
section_field() {  # section number, field (name offset size align writable)
  awk -v number="$1" -v field="$2" '
    BEGIN { split("name offset size align writable", names); for (i in names) column[names[i]] = i + 2 }
    $1 == "section" && $2 == number { print $column[field] }' "$object"
}
# The symbol a relocation at `offset` of section `number` points at.
relocated_to() {  # section number, offset
  awk -v number="$1" -v offset="$(printf '0x%X' "$2")" '$1 == "relocation" && $2 == number && $3 == offset { print $4; found = 1 }
    END { exit !found }' "$object" || fail "no relocation at $2 of section $1"
}
# `count` bytes at `value` of a section, as hex.
bytes_at() {  # section number, value, count
  dd if="$object_file" bs=1 skip=$(($(section_field "$1" offset) + $2)) count="$3" status=none | od -An -v -tx1 | tr -d ' \n'
}
hex_of() { od -An -v -tx1 "$1" | tr -d ' \n'; }
little_endian() {  # hex bytes -> number
  local hex=$1 value=0 i
  for ((i = ${#hex} - 2; i >= 0; i -= 2)); do value=$((value * 256 + 0x${hex:i:2})); done
  echo "$value"
}

# A global in initialised read-only data (or code, for a function); prints its
# value and section number.
expect_global() {  # name
  local value section class
  read -r value section class < <(symbol "$1")
  [ "$class" = External ] || fail "$1 is not global ($class)"
  [ "$(section_field "$section" writable)" = 0 ] || fail "$1 is in a writable section"
  echo "$value $section"
}
expect_aligned() {  # name, value, section number, alignment
  [ $(($2 % $4)) -eq 0 ] || fail "$1 is not aligned to $4"
  [ "$(section_field "$3" align)" -ge "$4" ] || fail "the section of $1 is aligned to $(section_field "$3" align), not $4"
}
# A pointer to `name` plus `plus` bytes, at `value` of `section`: COFF keeps the
# addend in place, and the relocation names the symbol.
expect_pointer() {  # section, value, name, plus
  local target
  target=$(relocated_to "$1" "$2")
  [ "$target" = "$3" ] || fail "the pointer at $2 points at $target, not $3"
  [ "$(little_endian "$(bytes_at "$1" "$2" "$pointer_size")")" -eq "$4" ] || fail "the pointer at $2 is not $3 + $4"
}
