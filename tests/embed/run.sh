#!/usr/bin/env bash
# Builds the embedding project with gcc, with clang, for big-endian s390x (run
# under qemu-user) and for Windows with MinGW-w64 (run under Wine), and checks that both programs write back every
# embedded file byte for byte, also after an input changes; that the symbols
# have the types, sizes and sections asked for; that FIFOs and files whose
# stated size is not their content are embedded whole; and that what must be
# refused when CMake runs is refused, naming the argument at fault; that ROUTE
# C writes words only in a byte order CMake states; and the cases of steps.sh. A toolchain
# that is not installed is reported and passed over; with none, the test is
# skipped (77).
# Usage: tests/embed/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
. "$source/tests/windows/wine_support.sh"
wine_prefix "$work/wine"

inputs="$work/inputs"
mkdir -p "$inputs/odd*" "$inputs/deep/er"
head -c 100003 /dev/urandom >"$inputs/random.bin"
: >"$inputs/empty.bin"
printf '\377' >"$inputs/one.bin"
head -c 777 /dev/urandom >"$inputs/a file with spaces.bin"
head -c 333 /dev/urandom >"$inputs/odd*/name.bin"
head -c 1234 /dev/urandom >"$inputs/deep/er/q\"uote?d é.bin"
head -c 501 /dev/urandom >"$inputs/my-app.bin"
head -c 502 /dev/urandom >"$inputs/my_app.bin"
# The FIFOs of fifo_check, which CMake wants to see when it runs.
mkfifo "$inputs/asm.fifo" "$inputs/c.fifo"
# A file under /sys states 4096 bytes whatever it holds.
sys_file=/sys/devices/system/cpu/online
[ -r "$sys_file" ] || sys_file=/proc/sys/kernel/ostype

expect_same() {  # expected file, written file
  cmp "$1" "$2" || { echo "wrong bytes: $2"; exit 1; }
}

check_outputs() {  # runner, program, output directory, with the Linux files
  local runner=$1 program=$2 out=$3 linux=$4 name route
  rm -rf "$out" && mkdir -p "$out"
  $runner "$program" "$out" || { echo "$program reported a fault"; exit 1; }
  for route in ASM C; do
    for name in random text; do expect_same "$inputs/random.bin" "$out/${name}_$route"; done
    for name in empty empty_text; do expect_same "$inputs/empty.bin" "$out/${name}_$route"; done
    for name in one wide placed a_name_longer_than_tolvo_takes; do expect_same "$inputs/one.bin" "$out/${name}_$route"; done
    expect_same "$inputs/a file with spaces.bin" "$out/spaced_$route"
    expect_same "$inputs/odd*/name.bin" "$out/starred_$route"
    printf '%s\n' random.bin empty.bin one.bin 'odd*/name.bin' 'deep/er/q"uote?d é.bin' >"$work/expected.paths"
    expect_same "$work/expected.paths" "$out/table_$route.paths"
    printf '%s\n' random.bin empty.bin one.bin >"$work/expected.paths"
    expect_same "$work/expected.paths" "$out/texts_$route.paths"
    for table in table texts; do
      local index=0 path
      while IFS= read -r path; do
        expect_same "$inputs/$path" "$out/${table}_$route.$index"
        index=$((index + 1))
      done <"$out/${table}_$route.paths"
    done
    if [ "$linux" = yes ]; then
      expect_same /proc/version "$out/proc_$route"
      cat "$sys_file" >"$work/sys_file"
      expect_same "$work/sys_file" "$out/sys_$route"
    fi
  done
  expect_same "$inputs/random.bin" "$out/default_route"
}

# ELF only: each symbol's type, size and section, as nm and objdump read them.
check_symbols() {  # program
  local program=$1 size route symbols sections
  symbols=$(nm -S --defined-only "$program")
  sections=$(objdump -t "$program")
  size=$(stat -c %s "$inputs/random.bin")
  for route in ASM C; do
    # The zero byte belongs to the object, outside the size. ROUTE C's array of
    # 32-bit words ends at a whole word.
    round() { if [ "$route" = C ]; then echo $((($1 + 3) / 4 * 4)); else echo "$1"; fi; }
    for expected in "random_$route $(round "$size")" "text_$route $(round $((size + 1)))" "one_$route $(round 1)" \
      "empty_text_$route $(round 1)"; do
      set -- $expected
      grep -Eq "^[0-9a-f]+ 0*$(printf '%x' "$2") R $1\$" <<<"$symbols" || { echo "nm -S: $1 is not R of $2 bytes"; exit 1; }
    done
    grep -Eq "^[0-9a-f]+ 0*8 R random_${route}_size\$" <<<"$symbols" || { echo "nm -S: random_${route}_size"; exit 1; }
    grep -Eq "^[0-9a-f]+ g +O \.rodata\s.* random_$route\$" <<<"$sections" || { echo "random_$route is not a global in .rodata"; exit 1; }
    grep -Eq "^[0-9a-f]+ g .* tvdata\s.* placed_$route\$" <<<"$sections" || { echo "placed_$route is not in tvdata"; exit 1; }
    grep -Eq "^[0-9a-f]+ .* tvdata\s.* tolvo_embed_texts_${route}_0\$" <<<"$sections" || { echo "texts_$route data not in tvdata"; exit 1; }
    grep -Eq "^[0-9a-f]+ g .* random_${route}_end\$" <<<"$sections" || { echo "random_${route}_end is not global"; exit 1; }
    grep -Eq "^[0-9a-f]+ g +O .* table_${route}_count\$" <<<"$sections" || { echo "table_${route}_count is not global"; exit 1; }
  done
  objdump -h "$program" | grep -A1 -E ' tvdata ' | grep -q READONLY || { echo "tvdata is not read-only"; exit 1; }
}

built=0
check_toolchain() {  # name, runner, executable suffix, configure arguments...
  local name=$1 runner=$2 suffix=$3
  shift 3
  # A build folder whose path holds @word@, which file(CONFIGURE) would empty.
  local project="$work/build@PROJECT_NAME@/$name" linux=no
  if ! cmake -S "$source/tests/embed" -B "$project" -DTOLVO_SOURCE_DIR="$source" \
      -DTOLVO_EXECUTABLE="$build/tolvo" -DINPUTS="$inputs" -DSYS_FILE="$sys_file" "$@" >"$work/$name.log" 2>&1; then
    echo "passed over: $name cannot configure here"; tail -n 5 "$work/$name.log"; return 0
  fi
  cmake --build "$project" -j 4 >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  [ -z "$suffix" ] && linux=yes
  for program in write_back_c write_back_cpp; do
    check_outputs "$runner" "$project/$program$suffix" "$work/$name-out" $linux
  done
  for program in my-app my_app; do
    $runner "$project/$program$suffix" "$work/$program.out"
    expect_same "$inputs/$program.bin" "$work/$program.out"
  done
  if [ -z "$suffix" ] && [ -z "$runner" ]; then
    check_symbols "$project/write_back_c"
    check_fifos "$project"
  fi
  # A changed input must be converted again on the next build.
  sleep 1
  head -c 5000 /dev/urandom >"$inputs/random.bin"
  cmake --build "$project" -j 4 >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  check_outputs "$runner" "$project/write_back_c$suffix" "$work/$name-out" $linux
  echo "ok: $name"
  built=$((built + 1))
}

# A FIFO gives its bytes once and states no size: both routes must take them all.
check_fifos() {  # project
  local fifo writers=()
  head -c 1001 /dev/urandom >"$work/fifo.bin"
  for fifo in asm c; do
    rm -f "$inputs/$fifo.fifo" && mkfifo "$inputs/$fifo.fifo"
    cat "$work/fifo.bin" >"$inputs/$fifo.fifo" &
    writers+=($!)
  done
  if ! timeout 120 cmake --build "$1" --target fifo_check >>"$work/fifo.log" 2>&1; then
    kill "${writers[@]}" 2>/dev/null || true
    cat "$work/fifo.log"; exit 1
  fi
  wait "${writers[@]}"
  "$1/fifo_check" "$work/asm.fifo.out" "$work/c.fifo.out"
  expect_same "$work/fifo.bin" "$work/asm.fifo.out"
  expect_same "$work/fifo.bin" "$work/c.fifo.out"
}

# What CMake must refuse, one configure run each: the caller and keyword the
# message must name, and the calls.
check_refusals() {
  local project="$work/refusals" expected calls failures=0
  cmake -S "$source/tests/embed/refusals" -B "$project" -DTOLVO_SOURCE_DIR="$source" \
    -DTOLVO_EXECUTABLE="$build/tolvo" -DCALLS='tolvo_embed(program NAME fine INPUT ${input}) && tolvo_add_source(OUTPUT fine.c INPUT ${input} OPTIONS -c -t -n -n -C) && tolvo_add_source(OUTPUT fine.h INPUT ${input} OPTIONS -c -C " +12abc" -C 256)' >"$work/refusals.log" 2>&1 \
    || { echo "the control case was refused:"; cat "$work/refusals.log"; exit 1; }
  while IFS='|' read -r expected calls; do
    [ -n "$expected" ] || continue
    if cmake -S "$source/tests/embed/refusals" -B "$project" -DCALLS="$calls" >"$work/refusals.log" 2>&1; then
      echo "accepted: $calls"; failures=$((failures + 1))
    elif ! tr -s ' \n' '  ' <"$work/refusals.log" | grep -qF "$expected"; then
      echo "refused without naming $expected: $calls"; cat "$work/refusals.log"; failures=$((failures + 1))
    fi
  done <<'CASES'
tolvo_embed: NAME|tolvo_embed(program NAME int INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME static INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME _Bool INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME and INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME char8_t INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME typeof_unqual INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME size_t INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME NULL INPUT ${input})
tolvo_embed: NAME puts is a function or object of the C library|tolvo_embed(program NAME puts INPUT ${input})
tolvo_embed: NAME time is a function or object of the C library|tolvo_embed(program NAME time INPUT ${input} ROUTE C)
tolvo_embed_files: NAME free is a function or object of the C library|tolvo_embed_files(program NAME free FILES ${input})
tolvo_embed: NAME stdout is a function|tolvo_embed(program NAME stdout INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME 9lives INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME a-b INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME tolvo_embed_n INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME x INPUT ${input}) && tolvo_embed(program NAME x_size INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME x_end INPUT ${input}) && tolvo_embed(program NAME x INPUT ${input})
tolvo_embed: NAME x: target program already has an embedding named x|tolvo_embed(program NAME x INPUT ${input}) && tolvo_embed(program NAME x INPUT ${input} ROUTE C)
tolvo_embed: NAME|tolvo_embed(program NAME Blob INPUT ${input}) && tolvo_embed(program NAME blob INPUT ${input})
tolvo_embed_files: NAME|tolvo_embed(program NAME t_count INPUT ${input}) && tolvo_embed_files(program NAME t FILES ${input})
tolvo_embed_files: NAME|tolvo_embed_files(program NAME or FILES ${input})
tolvo_embed: ALIGN|tolvo_embed(program NAME x INPUT ${input} ALIGN 0)
tolvo_embed: ALIGN|tolvo_embed(program NAME x INPUT ${input} ALIGN 3)
tolvo_embed: ALIGN|tolvo_embed(program NAME x INPUT ${input} ALIGN abc)
tolvo_embed: ALIGN|tolvo_embed(program NAME x INPUT ${input} ALIGN -16)
tolvo_embed: ALIGN|tolvo_embed(program NAME x INPUT ${input} ALIGN 536870912 ROUTE C)
tolvo_embed: ALIGN|tolvo_embed(program NAME x INPUT ${input} ALIGN)
tolvo_embed_files: ALIGN|tolvo_embed_files(program NAME t FILES ${input} ALIGN 24)
tolvo_embed: SECTION|tolvo_embed(program NAME x INPUT ${input} SECTION "a b")
tolvo_embed: SECTION 9bad is not a section name (letters, digits, _ and ., not beginning with a digit)|tolvo_embed(program NAME x INPUT ${input} SECTION 9bad)
tolvo_embed: SECTION|tolvo_embed(program NAME x INPUT ${input} SECTION __TEXT,__const ROUTE C)
tolvo_embed: ROUTE|tolvo_embed(program NAME x INPUT ${input} ROUTE D)
tolvo_embed: ROUTE MASM needs the ASM_MASM language in this folder|tolvo_embed(program NAME x INPUT ${input} ROUTE MASM)
tolvo_embed_files: FILES|tolvo_embed_files(program NAME t FILES ${input} BASE_DIR ${input}/sub)
tolvo_embed_files: FILES|tolvo_embed_files(program NAME t FILES ${input} ${input})
tolvo_embed_files: FILES|tolvo_embed_files(program NAME t FILES)
tolvo_add_source: OPTIONS -n "a_name_of_twenty_byt" is 20 bytes; tolvo takes at most 19|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -n a_name_of_twenty_byt)
tolvo_add_source: OPTIONS -t|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -t "const unsigned char x")
tolvo_add_source: OPTIONS ends with -n, which needs a value|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -n)
tolvo_add_source: OPTIONS ends with -C|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -t U8 -C)
tolvo_embed: tolvo's CMake functions need CMake 3.19 or later, not 3.18.6|set(CMAKE_VERSION 3.18.6) && tolvo_embed(program NAME x INPUT ${input})
tolvo_add_source: tolvo's CMake functions need CMake 3.19|set(CMAKE_VERSION 3.17.5) && tolvo_add_source(OUTPUT x.c INPUT ${input})
tolvo_embed: INPUT|tolvo_embed(program NAME x INPUT "${input};b")
tolvo_embed_files: BASE_DIR|tolvo_embed_files(program NAME t FILES ${input} BASE_DIR "a;b")
tolvo_add_source: INPUT|tolvo_add_source(OUTPUT x.c INPUT "${input};b")
tolvo_embed_files: DIRECTORY|tolvo_embed_files(program NAME t DIRECTORY ${input}/none)
tolvo_embed: NAME|tolvo_embed(program NAME x INPUT ${input}) && tolvo_embed(program NAME x_span INPUT ${input})
tolvo_embed: NAME|tolvo_embed(program NAME x_view INPUT ${input}) && tolvo_embed(program NAME x INPUT ${input})
tolvo_embed_files: NAME|tolvo_embed(program NAME t_files INPUT ${input}) && tolvo_embed_files(program NAME t FILES ${input})
tolvo_embed_files: PREFIX is empty|tolvo_embed_files(program NAME t FILES ${input} PREFIX "")
tolvo_embed_files: PREFIX a\b holds|tolvo_embed_files(program NAME t FILES ${input} PREFIX "a\\b")
tolvo_embed_files: PREFIX a;b holds|tolvo_embed_files(program NAME t FILES ${input} PREFIX "a;b")
tolvo_embed_files: PREFIX /a begins or ends with /|tolvo_embed_files(program NAME t FILES ${input} PREFIX /a)
tolvo_embed_files: PREFIX a/ begins or ends with /|tolvo_embed_files(program NAME t FILES ${input} PREFIX a/)
tolvo_embed_files: PREFIX a//b has an empty|tolvo_embed_files(program NAME t FILES ${input} PREFIX a//b)
tolvo_embed_files: PREFIX a/./b has an empty|tolvo_embed_files(program NAME t FILES ${input} PREFIX a/./b)
tolvo_embed_files: PREFIX ../a has an empty|tolvo_embed_files(program NAME t FILES ${input} PREFIX ../a)
tolvo_embed_files: usage|tolvo_embed_files(program NAME t FILES ${input} GLOB *.bin)
tolvo_embed_files: FILES|tolvo_embed_files(program NAME t FILES "${input};b")
.none does not exist, and no rule of this folder makes it|tolvo_embed(program NAME x INPUT ${input}.none)
.none does not exist, and no rule of this folder makes it|tolvo_add_source(OUTPUT x.c INPUT ${input}.none TARGET program)
/gone is a symlink to nothing (to nowhere)|file(CREATE_LINK nowhere ${CMAKE_BINARY_DIR}/gone SYMBOLIC) && tolvo_embed_files(program NAME t FILES ${CMAKE_BINARY_DIR}/gone BASE_DIR ${CMAKE_BINARY_DIR})
/d/x, a symlink to nothing (to nowhere)|file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/d) && file(CREATE_LINK nowhere ${CMAKE_BINARY_DIR}/d/x SYMBOLIC) && tolvo_embed_files(program NAME t DIRECTORY ${CMAKE_BINARY_DIR}/d)
/q/q"uote.bin, whose name holds ", which CMake cannot write|file(WRITE ${CMAKE_BINARY_DIR}/q/q\"uote.bin x) && tolvo_embed_files(program NAME t DIRECTORY ${CMAKE_BINARY_DIR}/q)
/s/back\slash.bin, whose name holds \, which is not supported|file(WRITE ${CMAKE_BINARY_DIR}/s/back\\slash.bin x) && tolvo_embed_files(program NAME t DIRECTORY ${CMAKE_BINARY_DIR}/s)
a symlink to a folder, which is not followed|file(WRITE ${CMAKE_BINARY_DIR}/e/real/f x) && file(CREATE_LINK real ${CMAKE_BINARY_DIR}/e/link SYMBOLIC) && tolvo_embed_files(program NAME t DIRECTORY ${CMAKE_BINARY_DIR}/e)
/f is a symlink: name the folder it leads to|file(WRITE ${CMAKE_BINARY_DIR}/e/real/f x) && file(CREATE_LINK e/real ${CMAKE_BINARY_DIR}/f SYMBOLIC) && tolvo_embed_files(program NAME t DIRECTORY ${CMAKE_BINARY_DIR}/f)
tolvo_embed: i is an INTERFACE library|add_library(i INTERFACE) && tolvo_embed(i NAME x INPUT ${input})
tolvo_add_source: OPTIONS "-c -n abc" is several options in one argument|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS "-c -n abc")
tolvo_add_source: OPTIONS -q is not an option of tolvo|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -q)
tolvo_add_source: OPTIONS -cd is not an option of tolvo|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -cd)
tolvo_add_source: OPTIONS -h asks for tolvo's help screen|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -h)
tolvo_add_source: OPTIONS "a;b" holds ;|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -t "a;b")
tolvo_add_source: OPTIONS -C "0": tolvo takes from 1 to 256 columns|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -C 0)
tolvo_add_source: OPTIONS -C "257": tolvo takes from 1 to 256 columns|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -C 257)
tolvo_add_source: OPTIONS -C "x8": tolvo takes from 1 to 256 columns|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -C x8)
tolvo_add_source: OPTIONS -C "-4": tolvo takes from 1 to 256 columns|tolvo_add_source(OUTPUT x.c INPUT ${input} OPTIONS -c -C -4)
tolvo_add_source: SOURCE_OF program: OUTPUT x.cpp is compiled as CXX, which this project does not enable|tolvo_add_source(OUTPUT x.cpp INPUT ${input} SOURCE_OF program OPTIONS -c)
CASES
  [ "$failures" -eq 0 ] || exit 1
  echo "ok: refusals"
}

# ROUTE C with GCC writes 32-bit words in the byte order CMake states, and
# bytes where it states none (before CMake 3.20); ROUTE ASM writes bytes: the
# jobs files a configure writes, for each byte order given.
check_word_order() {
  local project="$work/word-order" order expected jobs
  mkdir -p "$project"
  cat >"$project/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.18)
project(word_order C ASM)
include("${TOLVO_SOURCE_DIR}/cmake/TolvoEmbed.cmake")
set(CMAKE_C_BYTE_ORDER "${ORDER}")
file(WRITE "${CMAKE_BINARY_DIR}/main.c" "int main(void) { return 0; }\n")
add_executable(program "${CMAKE_BINARY_DIR}/main.c")
tolvo_embed(program NAME blob INPUT "${CMAKE_CURRENT_LIST_FILE}" ROUTE C)
tolvo_embed(program NAME blob_asm INPUT "${CMAKE_CURRENT_LIST_FILE}" ROUTE ASM)
PROJECT
  for order in LITTLE_ENDIAN BIG_ENDIAN ""; do
    case $order in
      LITTLE_ENDIAN) expected='"-c" "-T" "-t" "tolvo_embed_t" "-n" "tolvo_embed_n" "-C" "8"' ;;
      BIG_ENDIAN) expected='"-c" "-T" "-t" "tolvo_embed_t" "-n" "tolvo_embed_n" "-C" "8" "-b"' ;;
      *) expected='"-c" "-t" "tolvo_embed_t" "-n" "tolvo_embed_n" "-C" "32"' ;;
    esac
    expected=$(printf 'set(TOLVO_OPTIONS "-a" "-y" "-C" "256")\nset(TOLVO_OPTIONS %s)' "$expected")
    rm -rf "$project/build"
    cmake -S "$project" -B "$project/build" -DCMAKE_C_COMPILER=gcc -DCMAKE_ASM_COMPILER=gcc \
      -DTOLVO_SOURCE_DIR="$source" -DTOLVO_EXECUTABLE="$build/tolvo" -DORDER="$order" >"$work/word-order.log" 2>&1 \
      || { cat "$work/word-order.log"; exit 1; }
    jobs=$(grep -rh '^set(TOLVO_OPTIONS' "$project/build/tolvo_embed" | sort)
    [ "$jobs" = "$expected" ] || { echo "byte order '$order': $jobs, not $expected"; exit 1; }
  done
  echo "ok: word order"
}

command -v gcc >/dev/null && check_word_order
command -v gcc >/dev/null && check_toolchain gcc "" "" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
command -v clang >/dev/null && check_toolchain clang "" "" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# Big endian: both routes' words in the target's byte order.
if command -v s390x-linux-gnu-gcc >/dev/null && command -v qemu-s390x >/dev/null; then
  check_toolchain s390x "qemu-s390x -L /usr/s390x-linux-gnu" "" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/linux-s390x.cmake"
else
  echo "passed over: s390x with qemu-user"
fi
if command -v x86_64-w64-mingw32-gcc >/dev/null && command -v wine >/dev/null && wine cmd /c exit 0 >/dev/null 2>&1; then
  check_toolchain mingw-w64 wine .exe -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake"
else
  echo "passed over: MinGW-w64 with Wine"
fi
[ "$built" -gt 0 ] || exit 77
check_refusals
. "$source/tests/embed/steps.sh"
. "$source/tests/embed/cases.sh"
. "$source/tests/embed/access.sh"
. "$source/tests/embed/manifest.sh"
check_proofs
check_changed_during_step
check_warnings
check_touch_one
check_directory
check_multi_config
check_other_tolvo
check_caches
check_input_changes
check_libraries
check_false_values
check_old_standards
check_failures
check_cxx_access
check_lookup
check_manifest
check_manifest_configs
check_add_source_forms
