# The build step and the setups users have, sourced by tests/embed/run.sh (which
# sets build, source and work): a conversion that is not proved is refused, an
# input that changes while it is converted fails the build and is converted
# again; -Wall -Wextra -Werror builds on both routes in C and C++-only
# projects; touching one file of a table converts only it; DIRECTORY takes a
# folder and follows it; Ninja Multi-Config does no work on a switch; and
# another TOLVO_EXECUTABLE converts again.

# A project embedding $1 by both routes (tolvo_embed and a table each), whose
# program writes each back to <out>/<name>. $2: the languages; $3: the options
# of the target; $4: the extra lines.
make_step_project() {  # folder, languages, compile options, asset, extra lines
  local folder=$1 languages=$2 options=$3 asset=$4 extra=${5:-} main=main.c
  [ "$languages" = CXX ] && main=main.cpp
  mkdir -p "$folder"
  cat >"$folder/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(steps $languages)
$extra
include("$source/cmake/TolvoEmbed.cmake")
add_executable(program $main)
target_compile_options(program PRIVATE $options)
foreach(route ${routes:-ASM C})
  tolvo_embed(program NAME blob_\${route} INPUT "$asset" ROUTE \${route} NUL_TERMINATED)
  tolvo_embed_files(program NAME table_\${route} FILES "$asset" BASE_DIR "$(dirname "$asset")" ROUTE \${route} ALIGN 64)
endforeach()
CMAKE
  cat >"$folder/$main" <<C
#include <stdio.h>
#include <string.h>
#include "tolvo/blob_ASM.h"
#include "tolvo/blob_C.h"
#include "tolvo/table_ASM.h"
#include "tolvo/table_C.h"
#include "$source/tests/embed/save_file.h"
int main(int argc, char **argv) {
    if (argc != 2) return 2;
    return save(argv[1], "blob_ASM", blob_ASM, blob_ASM_size) | save(argv[1], "blob_C", blob_C, blob_C_size) |
           save(argv[1], "table_ASM", table_ASM[0].data, table_ASM[0].size) |
           save(argv[1], "table_C", table_C[0].data, table_C[0].size);
}
C
}

log_says() { tr -s ' \n' '  ' <"$1" | grep -qF "$2"; }  # log, text (CMake wraps its messages)

expect_written_back() {  # program, asset
  local out="$work/written" name
  rm -rf "$out" && mkdir -p "$out"
  "$1" "$out" || { echo "$1 failed"; exit 1; }
  for name in blob_ASM blob_C table_ASM table_C; do
    cmp "$2" "$out/$name" || { echo "wrong bytes in $name of $1"; exit 1; }
  done
}

# A tolvo that exits 0 with what it must not write: nothing, its text cut short
# (within a line and at a line's end) or text that is not tolvo's; each build
# must fail naming the asset.
check_proofs() {
  local project="$work/proofs" asset="$work/proof input.bin" fault fake="$work/fake-tolvo"
  head -c 9001 /dev/urandom >"$asset"
  for fault in 'true' 'head -c 1025' 'head -n 2' 'echo " .byte 0x00"' 'sed 1d' 'sed 2d'; do
    printf '#!/bin/sh\n"%s" "$@" | %s\nexit 0\n' "$build/tolvo" "$fault" >"$fake" && chmod +x "$fake"
    rm -rf "$project"
    make_step_project "$project" C "" "$asset"
    cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$work/proofs.log" 2>&1 || { cat "$work/proofs.log"; exit 1; }
    if cmake --build "$project/build" >>"$work/proofs.log" 2>&1; then
      echo "a tolvo that writes through '$fault' gave a green build"; exit 1
    fi
    log_says "$work/proofs.log" "tolvo could not convert $asset" || { echo "'$fault': the failure does not name the asset"; cat "$work/proofs.log"; exit 1; }
  done
  # A C array of 32-bit words short of some, closed as tolvo closes it, is
  # found by the compiler (where the route has words: GCC and Clang).
  rm -rf "$project"
  routes=C make_step_project "$project" C "" "$asset"
  printf '#include "tolvo/blob_C.h"\nint main(void) { return blob_C[0]; }\n' >"$project/main.c"
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$work/proofs.log" 2>&1 || { cat "$work/proofs.log"; exit 1; }
  if cmake --build "$project/build" >>"$work/proofs.log" 2>&1; then
    echo "a tolvo that writes through '$fault' gave a green build on ROUTE C"; exit 1
  fi
  log_says "$work/proofs.log" "tolvo_embed: $asset: the array does not hold the values converted" \
    || { echo "the compiler did not find the words missing"; cat "$work/proofs.log"; exit 1; }
  # A tolvo for Windows writes its lines with \r\n: proved as well.
  printf '#!/bin/sh\n"%s" "$@" | sed "s/\\$/\\r/"\n' "$build/tolvo" >"$fake"
  rm -rf "$project"
  make_step_project "$project" C "" "$asset"
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$work/proofs.log" 2>&1 && \
    cmake --build "$project/build" >>"$work/proofs.log" 2>&1 || { echo "text with \\r\\n:"; cat "$work/proofs.log"; exit 1; }
  expect_written_back "$project/build/program" "$asset"
  echo "ok: conversions proved"
}

# The asset grows by one byte while tolvo reads it (once, while a flag file is
# there): the build fails naming it, and the next one converts it again.
check_changed_during_step() {
  local project="$work/changing" asset="$work/changing.bin" fake="$work/saving-tolvo"
  head -c 9001 /dev/urandom >"$asset"
  cat >"$fake" <<SH
#!/bin/sh
"$build/tolvo" "\$@"
if [ -e "$work/save-now" ]; then rm -f "$work/save-now"; printf x >>"$asset"; fi
SH
  chmod +x "$fake"
  make_step_project "$project" C "" "$asset"
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$fake" >"$work/changing.log" 2>&1 || { cat "$work/changing.log"; exit 1; }
  touch "$work/save-now"
  if cmake --build "$project/build" -j1 >>"$work/changing.log" 2>&1; then
    echo "an asset that changed during the step gave a green build"; exit 1
  fi
  log_says "$work/changing.log" "tolvo could not convert $asset: it changed while it was converted" \
    || { echo "the failure does not say the asset changed"; cat "$work/changing.log"; exit 1; }
  rm -f "$work/save-now"
  cmake --build "$project/build" >>"$work/changing.log" 2>&1 || { cat "$work/changing.log"; exit 1; }
  expect_written_back "$project/build/program" "$asset"
  echo "ok: an asset changed during the step"
}

# -Wall -Wextra -Werror on the target: gcc and clang, a C project and a
# C++-only one (which gets C++ sources, and no .c compiled as C++).
check_warnings() {
  local compiler languages project asset="$work/warned.bin"
  head -c 3333 /dev/urandom >"$asset"
  for compiler in gcc:g++ clang:clang++; do
    command -v "${compiler%%:*}" >/dev/null || continue
    for languages in C CXX; do
      project="$work/warnings-${compiler%%:*}-$languages"
      make_step_project "$project" "$languages" "-Wall -Wextra -Werror" "$asset"
      cmake -S "$project" -B "$project/build" -DCMAKE_C_COMPILER="${compiler%%:*}" -DCMAKE_CXX_COMPILER="${compiler#*:}" \
        -DTOLVO_EXECUTABLE="$build/tolvo" >"$work/warnings.log" 2>&1 || { cat "$work/warnings.log"; exit 1; }
      cmake --build "$project/build" >>"$work/warnings.log" 2>&1 \
        || { echo "${compiler%%:*}, $languages, -Werror:"; cat "$work/warnings.log"; exit 1; }
      if grep -q "warning:" "$work/warnings.log"; then
        echo "${compiler%%:*}, $languages: warnings"; cat "$work/warnings.log"; exit 1
      fi
      if [ "$languages" = CXX ] && find "$project/build/tolvo_embed" -name '*.c' | grep -q .; then
        echo "a C++-only project got .c files"; exit 1
      fi
      expect_written_back "$project/build/program" "$asset"
    done
  done
  echo "ok: -Wall -Wextra -Werror"
}

# Touching one file of a table converts that file only: the other data files
# keep their times.
check_touch_one() {
  local project="$work/touch" files="$work/touch-files" i before after changed
  mkdir -p "$project" "$files"
  for ((i = 0; i < 40; i++)); do head -c 1024 /dev/urandom >"$files/f$i.bin"; done
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(touch C)
include("$source/cmake/TolvoEmbed.cmake")
file(WRITE "\${CMAKE_BINARY_DIR}/main.c" "int main(void) { return 0; }\n")
add_executable(program "\${CMAKE_BINARY_DIR}/main.c")
foreach(route ASM C)
  tolvo_embed_files(program NAME assets_\${route} DIRECTORY "$files" ROUTE \${route})
endforeach()
CMAKE
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" >"$work/touch.log" 2>&1 && \
    cmake --build "$project/build" >>"$work/touch.log" 2>&1 || { cat "$work/touch.log"; exit 1; }
  before=$(find "$project/build/tolvo_embed" -path '*/data/assets_*' -printf '%P %T@\n' | sort)
  sleep 1
  head -c 1024 /dev/urandom >"$files/f7.bin"
  cmake --build "$project/build" >>"$work/touch.log" 2>&1 || { cat "$work/touch.log"; exit 1; }
  after=$(find "$project/build/tolvo_embed" -path '*/data/assets_*' -printf '%P %T@\n' | sort)
  changed=$(comm -13 <(echo "$before") <(echo "$after") | grep -v '\.stamp ' | awk '{ print $1 }' | sed 's|.*/||' | sort | tr '\n' ' ')
  # f7.bin is the 38th file in sorted order (f0 f1 f10 ... f19 f2 f20 ... f29 f3 f30 ... f39 f4 f5 f6 f7).
  [ "$changed" = "assets_ASM.38.s assets_C.38.h assets_C.38.h.count.h " ] \
    || { echo "touching one file converted: $changed"; exit 1; }
  echo "ok: one file touched, one converted"
}

# DIRECTORY with GLOB: the matching files under the folder, with paths relative
# to it; a file added or removed there is in the table at the next build.
check_directory() {
  local project="$work/directory" files="$work/folder"
  mkdir -p "$project" "$files/sub/deeper"
  head -c 10 /dev/urandom >"$files/a.bin"
  head -c 20 /dev/urandom >"$files/sub/deeper/b.bin"
  echo skipped >"$files/notes.txt"
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(directory C)
include("$source/cmake/TolvoEmbed.cmake")
add_executable(program main.c)
tolvo_embed_files(program NAME folder DIRECTORY "$files" GLOB *.bin)
CMAKE
  cat >"$project/main.c" <<'C'
#include <stdio.h>
#include "tolvo/folder.h"
int main(void) {
    size_t i;
    for (i = 0; i < folder_count; ++i) printf("%s %u\n", folder[i].path, (unsigned)folder[i].size);
    return folder_find("sub/deeper/b.bin") == NULL;
}
C
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" >"$work/directory.log" 2>&1 && \
    cmake --build "$project/build" >>"$work/directory.log" 2>&1 || { cat "$work/directory.log"; exit 1; }
  [ "$("$project/build/program")" = $'a.bin 10\nsub/deeper/b.bin 20' ] || { echo "DIRECTORY: $("$project/build/program")"; exit 1; }
  head -c 30 /dev/urandom >"$files/sub/c.bin"
  rm "$files/a.bin"
  cmake --build "$project/build" >>"$work/directory.log" 2>&1 || { cat "$work/directory.log"; exit 1; }
  [ "$("$project/build/program")" = $'sub/c.bin 30\nsub/deeper/b.bin 20' ] \
    || { echo "DIRECTORY after a change: $("$project/build/program")"; exit 1; }
  echo "ok: DIRECTORY"
}

# Ninja Multi-Config with tolvo from add_subdirectory: each configuration's
# tolvo converts into its own files, so that a switch does no work but the
# check of the inputs, and a changed asset is converted once in each.
check_multi_config() {
  local project="$work/multi" asset="$work/multi.bin" config log="$work/multi.log"
  command -v ninja >/dev/null || { echo "passed over: Ninja Multi-Config (no ninja)"; return 0; }
  head -c 5001 /dev/urandom >"$asset"
  make_step_project "$project" "C ASM" "" "$asset" "add_subdirectory(\"$source\" tolvo)"
  cmake -S "$project" -B "$project/build" -G "Ninja Multi-Config" >"$log" 2>&1 || { cat "$log"; exit 1; }
  for config in Debug Release; do
    cmake --build "$project/build" --config $config -j 4 >>"$log" 2>&1 || { cat "$log"; exit 1; }
  done
  only_checked() { ! grep -Eq 'Building|Linking|tolvo_embed(_files)?: ' "$log"; }
  for config in Debug Release Debug; do
    cmake --build "$project/build" --config $config >"$log" 2>&1 || { cat "$log"; exit 1; }
    only_checked || { echo "switching to $config did work:"; cat "$log"; exit 1; }
  done
  sleep 1
  head -c 5002 /dev/urandom >"$asset"
  for config in Debug Release; do
    cmake --build "$project/build" --config $config >"$log" 2>&1 || { cat "$log"; exit 1; }
    [ "$(grep -c 'tolvo_embed: .* -> blob_C' "$log")" = 1 ] || { echo "$config converted the asset other than once:"; cat "$log"; exit 1; }
    expect_written_back "$project/build/$config/program" "$asset"
  done
  cmake --build "$project/build" --config Debug >"$log" 2>&1 && only_checked \
    || { echo "Debug did work again after Release converted:"; cat "$log"; exit 1; }
  echo "ok: Ninja Multi-Config"
}

# Another TOLVO_EXECUTABLE converts again, also one whose file is older than
# the last conversion, as an installed package's is. (Ninja runs the step for
# its new command line; the step itself must see the other tolvo.)
check_other_tolvo() {
  local project="$work/other-tolvo" log="$work/other-tolvo.log" generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  mkdir -p "$project"
  printf 'xyz' >"$project/in.bin"
  # It writes the array's count (-u), which the first one did not.
  printf '#!/bin/sh\nexec "%s" "$@" -u\n' "$build/tolvo" >"$project/older-tolvo"
  chmod +x "$project/older-tolvo" && touch -d 2000-01-01 "$project/older-tolvo"
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(other_tolvo C)
include("$source/cmake/TolvoEmbed.cmake")
add_executable(program main.c)
tolvo_add_source(OUTPUT data.c INPUT in.bin TARGET program OPTIONS -c -n data)
CMAKE
  printf 'typedef unsigned char U8;\n#include "data.c"\nint main(void) { return data[0] != 0x78; }\n' >"$project/main.c"
  cmake "${generator[@]}" -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 && \
    cmake --build "$project/build" >>"$log" 2>&1 || { cat "$log"; exit 1; }
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$project/older-tolvo" >>"$log" 2>&1 && \
    cmake --build "$project/build" >>"$log" 2>&1 || { cat "$log"; exit 1; }
  head -1 "$project/build/data.c" | grep -qxF "U8 data [3] = {" \
    || { echo "another tolvo, older than the conversion, did not convert again"; cat "$log"; exit 1; }
  "$project/build/program" || { echo "the other tolvo's output is wrong"; exit 1; }
  echo "ok: another tolvo converts again"
}
