#!/usr/bin/env bash
# The embedding functions' costs, in this order:
#  - a table of 10,000 small files from DIRECTORY: its configure time on each
#    route and the nanoseconds of a look-up (TOLVO_EMBED_ONLY=big-table: these alone);
#  - the build time of a tiny program that embeds 16 MiB of random bytes, by
#    route: tolvo_embed's two routes, each with wide values and with bytes, the
#    C array through gcc and through clang, and the 32-bit (-c -T) C array; each
#    a full build of a freshly configured project, the median of
#    TOLVO_EMBED_RUNS (default 3), with each route's ratio to tolvo_embed;
#  - what an MSVC user builds, objects only (there is no MSVC library to link
#    with here): ROUTE MASM through llvm-ml-19 against ROUTE C through clang in
#    MSVC mode, with peak memory; and every route's 16 MiB time and peak memory,
#    with xxd -i through the same compilers, drawn by gnuplot as an SVG
#    (TOLVO_EMBED_CHART, default doc/embed-routes.svg, which doc/benchmark.md shows);
#  - 100 files of 1 KiB in one make -j1 build, in one table and in 100
#    tolvo_embed calls, against a shell loop of 100 tolvo runs
#    (TOLVO_EMBED_MANY_RUNS, default 7, median);
#  - a table of 1,000 files of 1 KiB: its first build, its rebuild after one file
#    is touched and after one is rewritten, each again with MANIFEST
#    (TOLVO_EMBED_ONLY=thousand: these alone);
#  - a no-op build (nothing changed) with 1,000 inputs, in one table and in
#    1,000 tolvo_embed calls on one target, with Makefiles and Ninja
#    (TOLVO_EMBED_NOOP_ONLY=1: these alone).
# TOLVO_EMBED_MODULE names another TolvoEmbed.cmake to measure (an older one).
# Usage: bench/embed.sh [work-directory]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
module=${TOLVO_EMBED_MODULE:-$top/cmake/TolvoEmbed.cmake}
work=${1:-$(mktemp -d /tmp/tolvo-embed.XXXXXX)}
mkdir -p "$work"
runs=${TOLVO_EMBED_RUNS:-3}
# The many-files rows are short and move more between runs: more of them.
many_runs=${TOLVO_EMBED_MANY_RUNS:-7}

cmake -S "$top" -B "$top/build-bench" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$top/build-bench" -j"$(nproc)" --target tolvo >/dev/null
tolvo=$top/build-bench/tolvo
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Wall-clock and processor (user + system, children included) seconds of a
# command, from GNU time: the processor time moves less on a loaded machine.
timed() {  # command...
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null
  awk '{ print $1, $2 + $3 }' "$work/time"
}

# A table of 10,000 small files from DIRECTORY (100 folders of 100): the time
# to configure it on each route (a fresh build folder, median of $runs), and
# nanoseconds a look-up, assets_find against a search of one entry after
# another (bench/embed_lookup.c, which checks both first; median of 3 runs).
# With TOLVO_EMBED_ONLY=big-table, these rows alone.
big_table_rows() {
  local project="$work/big" route i
  mkdir -p "$project"
  for ((i = 0; i < 10000; i++)); do
    [ $((i % 100)) -eq 0 ] && mkdir -p "$project/files/d$((i / 100))"
    printf 'asset %d\n' "$i" >"$project/files/d$((i / 100))/asset_$i.bin"
  done
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(embed_bench C)
include("$module")
add_executable(demo "$top/bench/embed_lookup.c")
tolvo_embed_files(demo NAME assets DIRECTORY "$project/files" ROUTE \${ROUTE})
CMAKE
  echo
  echo "10,000 files in one DIRECTORY table                              seconds   goal"
  for route in ASM C; do
    for ((i = 0; i < runs; i++)); do
      rm -rf "$project/build-$route"
      timed cmake -S "$project" -B "$project/build-$route" -DROUTE=$route -DCMAKE_BUILD_TYPE=Release \
        -DTOLVO_EXECUTABLE="$tolvo"
    done | awk '{ print $1 }' | median |
      awk -v route=$route '{ printf "%-58s %7.2f s   <= 2\n", "configure (fresh build folder), ROUTE " route, $1 }'
  done
  cmake --build "$project/build-ASM" -j4 >"$work/big-build.log" 2>&1 || { cat "$work/big-build.log"; exit 1; }
  for ((i = 0; i < 3; i++)); do "$project/build-ASM/demo"; done >"$work/lookup.ns"
  awk '{ print $1 }' "$work/lookup.ns" | median >"$work/find.ns"
  awk '{ print $2 }' "$work/lookup.ns" | median >"$work/linear.ns"
  awk -v f="$(cat "$work/find.ns")" -v l="$(cat "$work/linear.ns")" 'BEGIN {
    printf "%-58s %7.1f ns\n", "look-up, one entry after another (before)", l
    printf "%-58s %7.1f ns\n", "look-up, assets_find", f
    printf "%-58s %7.0fx   >= 50\n", "look-up, assets_find faster by", l / f }'
}
column_median() { awk -v c="$2" '{ print $c }' "$work/$1.times" | median; }  # times file, column
make_many_project() {  # name, the lines that embed the files, the folder whose files they take (default many)
  mkdir -p "$work/$1"
  cat >"$work/$1/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(embed_bench C)
include("$module")
add_executable(demo main.c)
file(GLOB files "$work/${3:-many}/files/*.bin")
$2
CMAKE
  echo 'int main(void) { return 0; }' >"$work/$1/main.c"
  echo gcc >"$work/$1/compiler"
}
one_job_build() {  # project
  local project="$work/$1"
  rm -rf "$project/build"
  cmake -S "$project" -B "$project/build" -G "Unix Makefiles" -DTOLVO_EXECUTABLE="$tolvo" >/dev/null
  timed cmake --build "$project/build" -j1
}

# One file touched in a table of 1,000 files of 1 KiB (Makefiles, -j1): the
# first build, the build after the touch (the same bytes: nothing converted) and
# after the file is rewritten, which converts that file only;
# the same with MANIFEST (where the module has it). With TOLVO_EMBED_ONLY=thousand,
# these rows alone.
thousand_rows() {
  local name i extra manifest=""
  mkdir -p "$work/thousand/files"
  for ((i = 0; i < 1000; i++)); do head -c 1024 /dev/urandom >"$work/thousand/files/f$i.bin"; done
  grep -q MANIFEST "$module" && manifest=manifest
  for name in thousand $manifest; do
    extra=""
    [ $name = manifest ] && extra=" MANIFEST assets.json"
    make_many_project $name "tolvo_embed_files(demo NAME assets BASE_DIR \"$work/thousand/files\" FILES \${files}$extra)" \
      thousand
    for ((i = 0; i < 3; i++)); do
      one_job_build $name >>"$work/first-$name.times"
      touch "$work/thousand/files/f500.bin"
      timed cmake --build "$work/$name/build" -j1 >>"$work/touch-$name.times"
      head -c 1024 /dev/urandom >"$work/thousand/files/f500.bin"
      timed cmake --build "$work/$name/build" -j1 >>"$work/rewrite-$name.times"
    done
  done
  echo
  echo "1,000 files of 1 KiB in one table, median of 3, one job (make -j1)   wall        cpu   / first build   goal"
  for row in "first-thousand|first build|" "touch-thousand|one file touched, rebuild|<= 0.1" \
    "rewrite-thousand|one file rewritten, rebuild|" ${manifest:+"first-manifest|first build, MANIFEST|"} \
    ${manifest:+"touch-manifest|one file touched, rebuild, MANIFEST|" "rewrite-manifest|one file rewritten, rebuild, MANIFEST|"}; do
    IFS='|' read -r name label goal <<<"$row"
    awk -v label="$label" -v goal="$goal" -v w="$(column_median "$name" 1)" -v c="$(column_median "$name" 2)" \
      -v fw="$(column_median first-thousand 1)" \
      'BEGIN { printf "%-44s %7.3f s %7.3f s %13.2f  %s\n", label, w, c, w / fw, goal }'
  done
}
case ${TOLVO_EMBED_ONLY:-} in
  big-table) big_table_rows ;;
  thousand) thousand_rows ;;
esac
if [ -n "${TOLVO_EMBED_ONLY:-}" ]; then [ -n "${1:-}" ] || rm -rf "$work"; exit 0; fi
[ -n "${TOLVO_EMBED_NOOP_ONLY:-}" ] || big_table_rows
head -c $((16 << 20)) /dev/urandom >"$work/blob.bin"

# project name, compiler, the lines that embed blob.bin as `blob` with `blob_size`
make_project() {
  local name=$1 compiler=$2 embedding=$3
  mkdir -p "$work/$name"
  cat >"$work/$name/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(embed_bench C)
include("$module")
add_executable(demo main.c)
$embedding
CMAKE
  cat >"$work/$name/main.c" <<'C'
#include <stdio.h>
#include "tolvo/blob.h"
int main(void) { printf("%u %u\n", (unsigned)blob_size, (unsigned)blob[blob_size - 1]); return 0; }
C
  echo "$compiler" >"$work/$name/compiler"
}

c_array='tolvo_add_source(OUTPUT blob.c INPUT ${CMAKE_SOURCE_DIR}/../blob.bin TARGET demo
                 OPTIONS -c -t "const unsigned char" -n blob -C 32)
file(WRITE ${CMAKE_BINARY_DIR}/tolvo/blob.h "extern const unsigned char blob[];\n#define blob_size 16777216u\n")
file(WRITE ${CMAKE_BINARY_DIR}/data.c "#include \"blob.c\"\n")
target_sources(demo PRIVATE ${CMAKE_BINARY_DIR}/data.c)
target_include_directories(demo PRIVATE ${CMAKE_BINARY_DIR})'
wide_array='tolvo_add_source(OUTPUT blob.c INPUT ${CMAKE_SOURCE_DIR}/../blob.bin TARGET demo
                 OPTIONS -c -T -t "const unsigned int" -n blob_words -C 32)
file(WRITE ${CMAKE_BINARY_DIR}/tolvo/blob.h "extern const unsigned char *const blob;\n#define blob_size 16777216u\n")
file(WRITE ${CMAKE_BINARY_DIR}/data.c "#include \"blob.c\"\nconst unsigned char *const blob = (const unsigned char *)blob_words;\n")
target_sources(demo PRIVATE ${CMAKE_BINARY_DIR}/data.c)
target_include_directories(demo PRIVATE ${CMAKE_BINARY_DIR})'
make_project c-gcc gcc "$c_array"
make_project c-clang clang "$c_array"
make_project c-wide-gcc gcc "$wide_array"
make_project embed-gcc gcc 'tolvo_embed(demo NAME blob INPUT ${CMAKE_SOURCE_DIR}/../blob.bin)'
# Wide values against bytes on each route. ROUTE C writes 32-bit words where
# CMake states the byte order, bytes where it states none. ROUTE ASM writes
# bytes; GNU as's 16-bit words (-s), which it does not write, are measured
# through tolvo_add_source in a wrapper like its own.
make_project embed-c-gcc gcc 'tolvo_embed(demo NAME blob INPUT ${CMAKE_SOURCE_DIR}/../blob.bin ROUTE C)'
make_project embed-c-bytes-gcc gcc 'unset(CMAKE_C_BYTE_ORDER)
tolvo_embed(demo NAME blob INPUT ${CMAKE_SOURCE_DIR}/../blob.bin ROUTE C)'
make_project asm-words-gcc gcc 'tolvo_add_source(OUTPUT blob.data.s INPUT ${CMAKE_SOURCE_DIR}/../blob.bin OPTIONS -a -y -s -C 256)
file(WRITE ${CMAKE_BINARY_DIR}/tolvo/blob.h "extern const unsigned char blob[];\n#define blob_size 16777216u\n")
file(WRITE ${CMAKE_BINARY_DIR}/blob.s "    .section .rodata\n    .balign 16\n    .globl blob\nblob:\n    .include \"${CMAKE_BINARY_DIR}/blob.data.s\"\n    .section .note.GNU-stack,\"\",%progbits\n")
set_source_files_properties(${CMAKE_BINARY_DIR}/blob.s PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/blob.data.s)
target_sources(demo PRIVATE ${CMAKE_BINARY_DIR}/blob.s)
target_include_directories(demo PRIVATE ${CMAKE_BINARY_DIR})'

# The seconds and the peak memory (MB, GNU time's largest resident set of the
# build's processes) of one full build; a project that holds a toolchain file
# builds objects for Windows, with nothing to run.
seconds_of_build() {  # project
  local project="$work/$1" toolchain=()
  rm -rf "$project/build"
  [ -f "$project/toolchain" ] && toolchain=($(cat "$project/toolchain"))
  CC=$(cat "$project/compiler") cmake -S "$project" -B "$project/build" -DCMAKE_BUILD_TYPE=Release \
    -DTOLVO_EXECUTABLE="$tolvo" "${toolchain[@]}" >/dev/null
  /usr/bin/time -f '%e %M' -o "$work/build.time" cmake --build "$project/build" >/dev/null
  awk '{ print $1, $2 / 1024 }' "$work/build.time"
  [ -f "$project/toolchain" ] || "$project/build/demo" >/dev/null
}

if [ -z "${TOLVO_EMBED_NOOP_ONLY:-}" ]; then
declare -A seconds megabytes
measure() {  # project
  local runs_of
  runs_of=$(for ((i = 0; i < runs; i++)); do seconds_of_build "$1"; done)
  seconds[$1]=$(awk '{ print $1 }' <<<"$runs_of" | median)
  megabytes[$1]=$(awk '{ print $2 }' <<<"$runs_of" | median)
}
for project in embed-gcc asm-words-gcc embed-c-gcc embed-c-bytes-gcc c-gcc c-clang c-wide-gcc; do
  measure "$project"
done

echo "tolvo embed benchmark, $(date -u +%Y-%m-%d), 16 MiB of random bytes, median of $runs full builds"
echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) CPUs, $(gcc --version | head -n 1), $(clang --version | head -n 1)"
printf '%-50s %10s %14s\n' "route" "build" "/ tolvo_embed"
for row in "embed-gcc:tolvo_embed (GNU as, gcc driver), bytes" "asm-words-gcc:GNU as, 16-bit words (-a -y -s)" \
  "embed-c-gcc:tolvo_embed ROUTE C (gcc), 32-bit words" "embed-c-bytes-gcc:tolvo_embed ROUTE C (gcc), bytes" \
  "c-gcc:C array (-c) through gcc" \
  "c-clang:C array (-c) through clang" "c-wide-gcc:32-bit C array (-c -T) through gcc"; do
  project=${row%%:*}
  awk -v label="${row#*:}" -v s="${seconds[$project]}" -v base="${seconds[embed-gcc]}" \
    'BEGIN { printf "%-50s %8.2f s %13.2fx\n", label, s, s / base }'
done

# What an MSVC user builds: objects for 64-bit Windows through clang in MSVC
# mode, with llvm-ml-19 as the MASM assembler, and xxd -i through the same
# compilers as the reference.
make_windows_project() {  # project name, languages, the lines that embed blob.bin into the object library demo, [MASM assembler]
  mkdir -p "$work/$1"
  cat >"$work/$1/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(embed_bench $2)
include("$module")
add_library(demo OBJECT)
$3
CMAKE
  echo clang >"$work/$1/compiler"
  echo "-DCMAKE_TOOLCHAIN_FILE=$top/tests/msvc/clang-msvc.cmake${4:+ -DCMAKE_ASM_MASM_COMPILER=$4}" >"$work/$1/toolchain"
}
xxd_array='add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/blob.c COMMAND xxd -i blob.bin ${CMAKE_BINARY_DIR}/blob.c
                   WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/.. DEPENDS ${CMAKE_SOURCE_DIR}/../blob.bin VERBATIM)'
make_windows_project masm-msvc "C ASM_MASM" 'tolvo_embed(demo NAME blob INPUT ${CMAKE_SOURCE_DIR}/../blob.bin ROUTE MASM)' llvm-ml-19
make_windows_project c-msvc C 'tolvo_embed(demo NAME blob INPUT ${CMAKE_SOURCE_DIR}/../blob.bin ROUTE C)'
make_windows_project xxd-msvc C "$xxd_array
target_sources(demo PRIVATE \${CMAKE_BINARY_DIR}/blob.c)"
make_project xxd-gcc gcc "$xxd_array
file(WRITE \${CMAKE_BINARY_DIR}/blob.h \"extern unsigned char blob_bin[];\\nextern unsigned int blob_bin_len;\\n#define blob blob_bin\\n#define blob_size blob_bin_len\\n\")
target_sources(demo PRIVATE \${CMAKE_BINARY_DIR}/blob.c)
target_include_directories(demo PRIVATE \${CMAKE_BINARY_DIR})"
for project in masm-msvc c-msvc xxd-msvc xxd-gcc; do
  measure "$project"
done
echo
echo "MSVC's routes, 64-bit Windows objects, median of $runs builds, llvm-ml-19 of $(llvm-readobj-19 --version | grep -o 'LLVM version [0-9.]*')"
printf '%-50s %10s %10s %8s %8s  %s\n' "route" "build" "peak" "time" "memory" "goal"
for row in "masm-msvc:tolvo_embed ROUTE MASM (llvm-ml-19), 16-bit words:<= 0.3, <= 0.4" \
  "c-msvc:tolvo_embed ROUTE C (clang, MSVC mode), bytes:" "xxd-msvc:xxd -i through clang in MSVC mode:"; do
  IFS=: read -r project label goal <<<"$row"
  awk -v label="$label" -v s="${seconds[$project]}" -v m="${megabytes[$project]}" -v goal="$goal" \
    -v bs="${seconds[c-msvc]}" -v bm="${megabytes[c-msvc]}" \
    'BEGIN { printf "%-50s %8.2f s %7.0f MB %8.2f %8.2f  %s\n", label, s, m, s / bs, m / bm, goal }'
done

# Every route's 16 MiB build as one chart: time and peak memory side by side.
chart=${TOLVO_EMBED_CHART:-$top/doc/embed-routes.svg}
{
  echo '"ROUTE ASM\n(GNU as, gcc)"' "${seconds[embed-gcc]}" "${megabytes[embed-gcc]}"
  echo '"ROUTE C\n(gcc, 32-bit words)"' "${seconds[embed-c-gcc]}" "${megabytes[embed-c-gcc]}"
  echo '"ROUTE C\n(clang, MSVC mode)"' "${seconds[c-msvc]}" "${megabytes[c-msvc]}"
  echo '"ROUTE MASM\n(llvm-ml-19)"' "${seconds[masm-msvc]}" "${megabytes[masm-msvc]}"
  echo '"xxd -i\n(gcc)"' "${seconds[xxd-gcc]}" "${megabytes[xxd-gcc]}"
  echo '"xxd -i\n(clang, MSVC mode)"' "${seconds[xxd-msvc]}" "${megabytes[xxd-msvc]}"
} >"$work/routes.dat"
gnuplot <<GNUPLOT
set terminal svg size 960,420 dynamic font "sans,11"
set output "$chart"
cd "$work"
set multiplot layout 1,2 title "Building 16 MiB of random bytes, by route (median of $runs builds, $(date -u +%Y-%m-%d))"
set style data histograms
set style fill solid 0.8 border -1
set boxwidth 0.7
set grid ytics
set xtics rotate by -35 font ",9" nomirror
set key off
set yrange [0:*]
set title "build time (s)"
plot "routes.dat" using 2:xtic(1) linecolor rgb "#4477aa", "" using 0:2:(sprintf("%.1f", \$2)) with labels offset 0,0.7 font ",9"
set title "peak memory (MB)"
plot "routes.dat" using 3:xtic(1) linecolor rgb "#cc6677", "" using 0:3:(sprintf("%.0f", \$3)) with labels offset 0,0.7 font ",9"
unset multiplot
GNUPLOT
echo "chart: $chart"

# Many small files.
mkdir -p "$work/many/files"
for ((i = 0; i < 100; i++)); do head -c 1024 /dev/urandom >"$work/many/files/f$i.bin"; done
make_many_project table 'tolvo_embed_files(demo NAME assets BASE_DIR "'"$work"'/many/files" FILES ${files})'
make_many_project calls 'set(i 0)
foreach(file IN LISTS files)
  tolvo_embed(demo NAME blob_${i} INPUT "${file}")
  math(EXPR i "${i} + 1")
endforeach()'
loop_of_tolvo() {
  local file
  for file in "$work"/many/files/*.bin; do "$tolvo" -a -y -s -C 256 <"$file" >"$file.s"; done
}
export -f loop_of_tolvo
export work tolvo
for ((i = 0; i < many_runs; i++)); do
  timed bash -c loop_of_tolvo >>"$work/loop.times"
  one_job_build table >>"$work/table.times"
  one_job_build calls >>"$work/calls.times"
done
echo
echo "100 files of 1 KiB, median of $many_runs, one job (make -j1)    wall        cpu   wall/loop  cpu/loop  goal"
for row in "loop|tolvo 100 times in a shell loop|" "table|tolvo_embed_files, one table, build|<= 3" \
  "calls|100 tolvo_embed calls, build|"; do
  IFS='|' read -r name label goal <<<"$row"
  awk -v label="$label" -v goal="$goal" -v w="$(column_median "$name" 1)" -v c="$(column_median "$name" 2)" \
    -v bw="$(column_median loop 1)" -v bc="$(column_median loop 2)" \
    'BEGIN { printf "%-44s %7.3f s %7.3f s %9.1fx %8.1fx  %s\n", label, w, c, w / bw, c / bc, goal }'
done

thousand_rows
fi

# A no-op build, nothing changed since the last: 1,000 files of 1 KiB in one
# table and in 1,000 calls on one target; median of 5 builds each, one job.
mkdir -p "$work/noop/files"
for ((i = 0; i < 1000; i++)); do head -c 1024 /dev/urandom >"$work/noop/files/f$i.bin"; done
make_many_project noop-table 'tolvo_embed_files(demo NAME assets BASE_DIR "'"$work"'/noop/files" FILES ${files})' noop
make_many_project noop-calls 'set(i 0)
foreach(file IN LISTS files)
  tolvo_embed(demo NAME blob_${i} INPUT "${file}")
  math(EXPR i "${i} + 1")
endforeach()' noop
echo
echo "no-op build, 1,000 files of 1 KiB, median of 5, one job      wall        cpu"
for generator in "Unix Makefiles" Ninja; do
  command -v ninja >/dev/null || [ "$generator" != Ninja ] || continue
  for name in noop-table noop-calls; do
    rm -rf "$work/$name/build" "$work/$name.times"
    cmake -S "$work/$name" -B "$work/$name/build" -G "$generator" -DTOLVO_EXECUTABLE="$tolvo" >/dev/null
    cmake --build "$work/$name/build" -j1 >/dev/null
    for ((i = 0; i < 5; i++)); do timed cmake --build "$work/$name/build" -j1 >>"$work/$name.times"; done
    awk -v label="$generator, ${name#noop-}" -v w="$(column_median "$name" 1)" -v c="$(column_median "$name" 2)" \
      'BEGIN { printf "%-44s %7.3f s %7.3f s\n", label, w, c }'
  done
done
[ -n "${1:-}" ] || rm -rf "$work"
