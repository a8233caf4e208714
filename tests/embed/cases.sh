# The setups that once built wrong bytes green or failed far from the cause,
# sourced by tests/embed/run.sh after steps.sh (whose make_step_project,
# expect_written_back and log_says it uses): compiler caches; inputs replaced
# by older files, rewritten during the step, or whose converted data went;
# libraries and the headers they give; calls from a subfolder; values that
# CMake reads as false; C90 and C++98.

build_quietly() {  # log, cmake --build arguments...
  cmake --build "${@:2}" >>"$1" 2>&1 || { echo "the build failed:"; cat "$1"; exit 1; }
}

# ccache as Debian sets it up (its masquerade first in PATH) and as a
# launcher, and sccache as a launcher: in one folder, new bytes, then bytes
# the cache has seen; then a clean build folder with new bytes.
check_caches() {
  local project="$work/caches" asset="$work/cached.bin" log="$work/caches.log" setup configure status
  command -v ccache >/dev/null || { echo "passed over: compiler caches (no ccache)"; return 0; }
  export CCACHE_DIR="$work/ccache" SCCACHE_DIR="$work/sccache" SCCACHE_SERVER_PORT=$((20000 + RANDOM % 20000))
  for setup in masquerade ccache-launcher sccache-launcher; do
    case $setup in
      masquerade) configure=(-DCMAKE_C_COMPILER=/usr/lib/ccache/gcc -DCMAKE_ASM_COMPILER=/usr/lib/ccache/gcc) ;;
      ccache-launcher) configure=(-DCMAKE_C_COMPILER_LAUNCHER=ccache) ;;
      sccache-launcher)
        command -v sccache >/dev/null || { echo "passed over: sccache"; continue; }
        configure=(-DCMAKE_C_COMPILER_LAUNCHER=sccache) ;;
    esac
    rm -rf "$project" && make_step_project "$project" C "" "$asset"
    head -c 3001 /dev/urandom >"$asset" && cp "$asset" "$work/cached-first.bin"
    cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" "${configure[@]}" >"$log" 2>&1 \
      || { cat "$log"; exit 1; }
    build_quietly "$log" "$project/build"
    expect_written_back "$project/build/program" "$asset"
    head -c 3001 /dev/urandom >"$asset"
    build_quietly "$log" "$project/build"
    expect_written_back "$project/build/program" "$asset"
    cp "$work/cached-first.bin" "$asset"
    build_quietly "$log" "$project/build"
    expect_written_back "$project/build/program" "$asset"
    rm -rf "$project/build"
    head -c 3001 /dev/urandom >"$asset"
    cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" "${configure[@]}" >>"$log" 2>&1 \
      || { cat "$log"; exit 1; }
    build_quietly "$log" "$project/build"
    expect_written_back "$project/build/program" "$asset"
  done
  # The cache answered: the masquerade assembled the wrappers seen before from it.
  ccache --show-stats --verbose 2>/dev/null | grep -Eq 'Hits: +[1-9]|cache hit \(direct\) +[1-9]' \
    || { echo "ccache was never hit:"; ccache --show-stats; exit 1; }
  command -v sccache >/dev/null && sccache --stop-server >/dev/null 2>&1 || true
  unset CCACHE_DIR SCCACHE_DIR SCCACHE_SERVER_PORT
  echo "ok: ccache (masquerade and launcher) and sccache"
}

# Each change of an input converts again, on Makefiles and Ninja: an older
# file copied over it (cp -p), one rewritten after its own conversion while the
# rest of its table converts, a converted file deleted by hand, a clean (which
# deletes the wrappers); and a build with nothing changed converts and
# compiles nothing.
check_input_changes() {
  local generator project asset="$work/changes.bin" other="$work/other.bin" log="$work/changes.log" fake="$work/rewriting-tolvo"
  local generators=("Unix Makefiles")
  command -v ninja >/dev/null && generators+=(Ninja)
  for generator in "${generators[@]}"; do
    project="$work/changes-${generator// /}"
    head -c 4000 /dev/urandom >"$asset"
    make_step_project "$project" C "" "$asset"
    cmake -S "$project" -B "$project/build" -G "$generator" -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 \
      || { cat "$log"; exit 1; }
    build_quietly "$log" "$project/build"
    head -c 4000 /dev/urandom >"$other" && touch -d 2001-01-01 "$other"
    cp -p "$other" "$asset"
    build_quietly "$log" "$project/build"
    expect_written_back "$project/build/program" "$asset"
    find "$project/build/tolvo_embed" -path '*/data/*' -name '*_C.1.h' -delete
    find "$project/build/tolvo_embed" -path '*/data/*' -name 'blob_ASM.1.s' -delete
    build_quietly "$log" "$project/build"
    expect_written_back "$project/build/program" "$asset"
    build_quietly "$log" "$project/build" --target clean
    build_quietly "$log" "$project/build"
    expect_written_back "$project/build/program" "$asset"
    : >"$log"
    build_quietly "$log" "$project/build"
    if grep -Eq 'Building|Linking|tolvo_embed(_files)?: ' "$log"; then
      echo "$generator: a build with nothing changed did work:"; cat "$log"; exit 1
    fi
  done
  # A table of two: while the second converts, the first, converted already, is
  # rewritten; the next build converts it again.
  project="$work/rewritten"
  mkdir -p "$project/files"
  head -c 100 /dev/urandom >"$project/files/a.bin"
  head -c 200 /dev/urandom >"$project/files/b.bin"
  cat >"$fake" <<SH
#!/bin/sh
"$build/tolvo" "\$@"
if [ -e "$work/rewrite-a" ] && [ "\$(cat "$work/rewrite-a")" = 2 ]; then
  head -c 300 /dev/urandom >"$project/files/a.bin"; rm "$work/rewrite-a"
elif [ -e "$work/rewrite-a" ]; then echo 2 >"$work/rewrite-a"; fi
SH
  chmod +x "$fake"
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.19)
project(rewritten C)
include("$source/cmake/TolvoEmbed.cmake")
add_executable(program main.c)
tolvo_embed_files(program NAME files DIRECTORY files ROUTE C)
CMAKE
  cat >"$project/main.c" <<C
#include "tolvo/files.h"
#include "$source/tests/embed/save_file.h"
int main(int argc, char **argv) { return argc != 2 || save(argv[1], "a", files[0].data, files[0].size); }
C
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$log" 2>&1 || { cat "$log"; exit 1; }
  echo 1 >"$work/rewrite-a"
  build_quietly "$log" "$project/build"
  [ ! -e "$work/rewrite-a" ] || { echo "the fake tolvo did not rewrite a.bin"; exit 1; }
  build_quietly "$log" "$project/build"
  "$project/build/program" "$work" && cmp "$project/files/a.bin" "$work/a" \
    || { echo "a file rewritten during its table's step stayed stale"; exit 1; }
  echo "ok: inputs older, rewritten during the step, converted files deleted; a no-op build does nothing"
}

# A library's embedded headers reach what links it, and no generated header
# hides the user's (config.h) or the system's (stdlib.h, string.h). One NAME in a
# shared library and in the program: a warning naming both, and each reads its
# own bytes. The library's embedding is called from a subfolder.
check_libraries() {
  local project="$work/libraries" log="$work/libraries.log" generator
  mkdir -p "$project/inc" "$project/assets"
  head -c 700 /dev/urandom >"$project/lib.bin"
  head -c 800 /dev/urandom >"$project/app.bin"
  printf '#define FEATURE_X 1\n' >"$project/inc/config.h"
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.19)
project(libraries C)
include("$source/cmake/TolvoEmbed.cmake")
add_library(res STATIC res.c)
add_library(objects OBJECT objects.c)
add_library(shared SHARED shared.c)
add_executable(app app.c)
target_include_directories(app PRIVATE inc)
target_link_libraries(app PRIVATE res objects shared)
add_subdirectory(assets)
tolvo_embed(app NAME config INPUT app.bin)
tolvo_embed(app NAME stdlib INPUT app.bin ROUTE C)
tolvo_embed(app NAME string INPUT app.bin)
tolvo_embed(app NAME blob INPUT app.bin)
# As doc/cmake-functions.md installs a library's header.
install(FILES "\$<TARGET_PROPERTY:res,TOLVO_EMBED_INCLUDE_DIRS>/tolvo/rt.h" DESTINATION include/tolvo)
CMAKE
  cat >"$project/assets/CMakeLists.txt" <<'CMAKE'
tolvo_embed_files(res NAME rt FILES ../lib.bin BASE_DIR .. ROUTE C)
tolvo_embed(objects NAME obj INPUT ../lib.bin)
tolvo_embed(shared NAME blob INPUT ../lib.bin)
CMAKE
  printf '#include "tolvo/rt.h"\nconst unsigned char *res_data(void) { return rt[0].data; }\n' >"$project/res.c"
  printf '#include "tolvo/obj.h"\nsize_t obj_bytes(void) { return obj_size; }\n' >"$project/objects.c"
  printf '#include "tolvo/blob.h"\nsize_t shared_blob_size(void) { return blob_size; }\n' >"$project/shared.c"
  cat >"$project/app.c" <<'C'
#include <stdlib.h>
#include <string.h>
#include "config.h"
#include "tolvo/blob.h"
#include "tolvo/config.h"
#include "tolvo/obj.h"
#include "tolvo/rt.h"
#include "tolvo/string.h"
#include "tolvo/stdlib.h"
size_t shared_blob_size(void);
size_t obj_bytes(void);
const unsigned char *res_data(void);
int main(void) {
#ifndef FEATURE_X
    return 1;
#else
    return abs(-2) != 2 || strlen("ab") != 2 || shared_blob_size() != 700 || blob_size != 800 ||
           obj_bytes() != 700 || rt[0].size != 700 || rt_find("lib.bin") == NULL || res_data() != rt[0].data ||
           config_size != 800 || stdlib_size != 800 || string_size != 800 || memcmp(obj, rt[0].data, 700) != 0;
#endif
}
C
  for generator in "Unix Makefiles" Ninja; do
    [ "$generator" = Ninja ] && ! command -v ninja >/dev/null && continue
    rm -rf "$project/build"
    cmake -S "$project" -B "$project/build" -G "$generator" -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 \
      || { cat "$log"; exit 1; }
    log_says "$log" "NAME blob is given to app and to shared: it is a global C name" \
      || { echo "one NAME in a library and a program gave no warning:"; cat "$log"; exit 1; }
    build_quietly "$log" "$project/build"
    (cd "$project/build" && LD_LIBRARY_PATH=. ./app) || { echo "$generator: the libraries' program failed"; exit 1; }
  done
  cmake --install "$project/build" --prefix "$work/libraries-prefix" >>"$log" 2>&1 \
    && cmp "$work/libraries-prefix/include/tolvo/rt.h" "$project/build/assets/tolvo_embed"/res-*/include/tolvo/rt.h \
    || { echo "the library's header was not installed"; cat "$log"; exit 1; }
  echo "ok: libraries, their headers, one NAME twice, a subfolder's calls"
}

# NAME, INPUT, DIRECTORY, BASE_DIR and GLOB values that CMake reads as false,
# folders whose names hold glob characters, and an input a rule makes, build
# what they name.
check_false_values() {
  local project="$work/false values" log="$work/false.log"
  mkdir -p "$project/off" "$project/0" "$project/in[1]/sub"
  head -c 11 /dev/urandom >"$project/0/0"
  head -c 12 /dev/urandom >"$project/off/n"
  head -c 13 /dev/urandom >"$project/in[1]/sub/x*.bin"
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.19)
project(false_values C)
include("$source/cmake/TolvoEmbed.cmake")
add_executable(program main.c)
tolvo_embed(program NAME off INPUT 0/0)
tolvo_embed(program NAME n INPUT off/n ROUTE C)
tolvo_embed(program NAME NOTFOUND INPUT 0/0)
tolvo_embed(program NAME no INPUT 0/0 ROUTE C)
tolvo_embed_files(program NAME ignore DIRECTORY off)
tolvo_embed_files(program NAME FALSE FILES 0/0 BASE_DIR 0)
tolvo_embed_files(program NAME x_NOTFOUND DIRECTORY 0 GLOB 0)
tolvo_embed_files(program NAME bracketed DIRECTORY "in[1]")
# An input that a rule of the folder makes, given after the call.
tolvo_embed(program NAME made INPUT \${CMAKE_BINARY_DIR}/made.bin)
add_custom_command(OUTPUT made.bin COMMAND \${CMAKE_COMMAND} -E copy \${CMAKE_SOURCE_DIR}/off/n made.bin)
tolvo_add_source(OUTPUT made.txt INPUT \${CMAKE_BINARY_DIR}/made_too.bin TARGET program
                 OPTIONS -c -t "const unsigned char" -n made_too)
add_custom_command(OUTPUT made_too.bin COMMAND \${CMAKE_COMMAND} -E copy \${CMAKE_SOURCE_DIR}/off/n made_too.bin)
CMAKE
  cat >"$project/main.c" <<'C'
#include <stdio.h>
#include <string.h>
#include "tolvo/FALSE.h"
#include "tolvo/NOTFOUND.h"
#include "tolvo/bracketed.h"
#include "tolvo/ignore.h"
#include "tolvo/made.h"
#include "tolvo/n.h"
#include "tolvo/no.h"
#include "tolvo/off.h"
#include "tolvo/x_NOTFOUND.h"
#include "made.txt"
int main(void) {
    printf("%u %u %u %u\n", (unsigned)off_size, (unsigned)n_size, (unsigned)NOTFOUND_size, (unsigned)no_size);
    printf("%s %u; %s %u; %s %u; %s %u\n", ignore[0].path, (unsigned)ignore[0].size, FALSE[0].path,
           (unsigned)FALSE[0].size, x_NOTFOUND[0].path, (unsigned)x_NOTFOUND[0].size, bracketed[0].path,
           (unsigned)bracketed[0].size);
    return memcmp(off, NOTFOUND, off_size) != 0 || made_size != n_size || memcmp(made, n, n_size) != 0 ||
           sizeof made_too != n_size || memcmp(made_too, n, n_size) != 0;
}
C
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 || { cat "$log"; exit 1; }
  build_quietly "$log" "$project/build"
  [ "$("$project/build/program")" = $'11 12 11 11\nn 12; 0 11; 0 11; sub/x*.bin 13' ] \
    || { echo "false values: $("$project/build/program")"; exit 1; }
  echo "ok: values CMake reads as false, and glob characters in a folder's name"
}

# The generated C compiles as C90 and the generated C++ as C++98, -pedantic.
check_old_standards() {
  local project languages log="$work/standards.log" asset="$work/standards.bin"
  head -c 1234 /dev/urandom >"$asset"
  for languages in C CXX; do
    project="$work/standards-$languages"
    make_step_project "$project" "$languages" "-pedantic -Wall -Wextra" "$asset" \
      "set(CMAKE_C_STANDARD 90)
set(CMAKE_CXX_STANDARD 98)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_EXTENSIONS OFF)"
    cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 || { cat "$log"; exit 1; }
    build_quietly "$log" "$project/build"
    log_says "$log" "tolvo_embed_files: 1 file -> table_C" || { echo "no progress line of one file:"; cat "$log"; exit 1; }
    if grep -A3 "tolvo_embed/.*warning:" "$log"; then echo "$languages: the generated files warn"; exit 1; fi
    expect_written_back "$project/build/program" "$asset"
  done
  echo "ok: C90 and C++98"
}

# A right-sized text with another directive fails at assembly, naming the
# input; tolvo_add_source's output is proved as its options allow; a tolvo
# that fails shows its standard error, not the array it wrote.
check_failures() {
  local project="$work/failures" asset="$work/failing.bin" fake="$work/failing-tolvo" log="$work/failures.log" fault
  head -c 1000 /dev/urandom >"$asset"
  printf '#!/bin/sh\n"%s" "$@" | sed "2s/[.]byte/.long/"\n' "$build/tolvo" >"$fake" && chmod +x "$fake"
  rm -rf "$project" && routes=ASM make_step_project "$project" C "" "$asset"
  printf '#include "tolvo/blob_ASM.h"\nint main(void) { return blob_ASM[0]; }\n' >"$project/main.c"
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$log" 2>&1 || { cat "$log"; exit 1; }
  if cmake --build "$project/build" >>"$log" 2>&1; then echo ".long for .byte gave a green build"; exit 1; fi
  log_says "$log" "tolvo_embed: $asset: the data do not hold the bytes converted" \
    || { echo "the assembler did not find the data wrong"; cat "$log"; exit 1; }
  # tolvo_add_source: a C array (-c), assembler rows (-a -y) and rows after a
  # label line (-n -v), through each fault.
  mkdir -p "$project" && printf 'int main(void) { return 0; }\n' >"$project/main.c"
  cp "$asset" "$work/rows.bin"
  cp "$asset" "$work/labelled.bin"
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.19)
project(failures C)
include("$source/cmake/TolvoEmbed.cmake")
add_executable(program main.c)
tolvo_add_source(OUTPUT c.h INPUT "$asset" TARGET program OPTIONS -c -n c)
tolvo_add_source(OUTPUT a.s INPUT "$work/rows.bin" TARGET program OPTIONS -a -y -C 16)
tolvo_add_source(OUTPUT l.s INPUT "$work/labelled.bin" TARGET program OPTIONS -n x -v -C 16)
CMAKE
  for fault in 'true' 'head -c 1025' 'head -n 2' 'sed 1d' 'sed 3d' 'sed \$d'; do
    printf '#!/bin/sh\n"%s" "$@" | %s\n' "$build/tolvo" "$fault" >"$fake"
    rm -rf "$project/build"
    cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$log" 2>&1 || { cat "$log"; exit 1; }
    if cmake --build "$project/build" -- -k >>"$log" 2>&1; then
      echo "tolvo_add_source through '$fault' gave a green build"; exit 1
    fi
    for input in "$asset" "$work/rows.bin" "$work/labelled.bin"; do
      # Assembler rows have no first line of their own to lose; lines before
      # the rows are not counted.
      [ "$fault $input" = "sed 1d $work/rows.bin" ] || [ "$fault $input" = "sed 1d $work/labelled.bin" ] && continue
      log_says "$log" "tolvo could not convert $input" \
        || { echo "tolvo_add_source of $input through '$fault' was not refused"; cat "$log"; exit 1; }
    done
  done
  # A failing tolvo: its standard error, not the array text it wrote.
  printf '#!/bin/sh\n"%s" "$@"\necho "tolvo: reading failed: disk on fire" >&2\nexit 3\n' "$build/tolvo" >"$fake"
  rm -rf "$project/build"
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$log" 2>&1 || { cat "$log"; exit 1; }
  if cmake --build "$project/build" >>"$log" 2>&1; then echo "a failing tolvo gave a green build"; exit 1; fi
  log_says "$log" "tolvo exited with 3: tolvo: reading failed: disk on fire" && ! grep -q 'U8 c \[\]' "$log" \
    || { echo "a failing tolvo's message is wrong:"; cat "$log"; exit 1; }
  echo "ok: wrong directives, tolvo_add_source's proofs, a failing tolvo"
}

# tolvo_add_source proves every form tolvo writes: labels (whose line ends
# with \r\n), counts, end lines, each notation and dialect, -C values, inputs
# of 0 bytes, of whole rows and a row and one; as tolvo writes them and as a
# tolvo for Windows does (every line \r\n).
check_add_source_forms() {
  local project="$work/source-forms" log="$work/source-forms.log" fake="$work/crlf-tolvo" size options index=0 tool
  rm -rf "$project" && mkdir -p "$project"
  printf '#!/bin/sh\n"%s" "$@" | sed "s/\\$/\\r/"\n' "$build/tolvo" >"$fake" && chmod +x "$fake"
  printf 'int main(void) { return 0; }\n' >"$project/main.c"
  printf 'cmake_minimum_required(VERSION 3.19)\nproject(source_forms C)\ninclude("%s/cmake/TolvoEmbed.cmake")\nadd_executable(program main.c)\n' \
    "$source" >"$project/CMakeLists.txt"
  for size in 0 1 2 8 9 10 16 17 256 1000; do head -c $size /dev/urandom >"$project/$size.bin"; done
  while IFS= read -r options; do
    for size in 0 1 2 8 9 10 16 17 256 1000; do
      printf 'tolvo_add_source(OUTPUT out%s.txt INPUT %s.bin TARGET program OPTIONS %s)\n' $index $size "$options" \
        >>"$project/CMakeLists.txt"
      index=$((index + 1))
    done
  done <<'OPTIONS'
-n x
-n x -v
-n x -C 4
-n x -C 16 -w
-n a -C 1
-n x -C 256
-n hello -v -w -e
-a -y -n lbl
-a -y -n lbl -v -w -e -C 2
-a -y -C 1
-a -p -e -C 3
-r -n x -v -y
-x -n x -v -e
-n x -s -b
-n x -d -v
-D -n x
-e -w
-c
-c -n x -v
-c -C 3 -u
-c -C 1
-c -s -n x
OPTIONS
  for tool in "$build/tolvo" "$fake"; do
    rm -rf "$project/build"
    cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$tool" >"$log" 2>&1 || { cat "$log"; exit 1; }
    cmake --build "$project/build" -j 4 >>"$log" 2>&1 \
      || { echo "$tool: a form tolvo writes was refused:"; grep -A3 'could not convert' "$log" | head -40; exit 1; }
  done
  echo "ok: tolvo_add_source proves every form tolvo writes"
}
