#!/usr/bin/env bash
# Builds the README's CMake example exactly as the README shows it, against tolvo
# installed into a scratch prefix, and checks that the program writes the
# embedded files back byte for byte, also after they change. Then a project that
# adds tolvo's sources with add_subdirectory: its C++-only folder gets ROUTE C,
# it runs the tolvo built there, and gets none of tolvo's tests, install rules
# or packages; in a cross build it needs TOLVO_EXECUTABLE.
# Usage: tests/cmake_example/run.sh <tolvo build directory> <tolvo source directory>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/tolvo"
test -f "$work/prefix/share/man/man1/tolvo.1"

. "$source/tests/readme_example.sh"
project="$work/demo"
mkdir -p "$project"
example CMakeLists.txt >"$project/CMakeLists.txt"
example demo.c >"$project/demo.c"
test -s "$project/CMakeLists.txt" && test -s "$project/demo.c"

round_trip() {
  cmake --build "$project/build" >/dev/null
  "$project/build/demo" "$work/blob.out" "$work/logo.out" "$work/asset.out"
  cmp "$project/blob.bin" "$work/blob.out"
  cmp "$project/logo.bin" "$work/logo.out"
  cmp "$project/logo.bin" "$work/asset.out"
}
head -c 100000 /dev/urandom >"$project/blob.bin"
head -c 1000 /dev/urandom >"$project/logo.bin"
cmake -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
round_trip
sleep 1
head -c 333 /dev/urandom >"$project/blob.bin"
head -c 77 /dev/urandom >"$project/logo.bin"
round_trip

# A -C value tolvo does not take is refused when CMake runs, naming it.
sed -i 's/-c -n logo -v/-c -n logo -v -C 0/' "$project/CMakeLists.txt"
if cmake -S "$project" -B "$project/build" >"$work/failed.log" 2>&1; then
  echo "a bad option was not refused"; exit 1
fi
tr -s " \n" "  " <"$work/failed.log" | grep -qF 'OPTIONS -C "0": tolvo takes from 1 to 256 columns' \
  || { echo "the reason was lost:"; cat "$work/failed.log"; exit 1; }

# find_package refuses a version this package is not.
mkdir -p "$work/too_new"
printf 'cmake_minimum_required(VERSION 3.16)\nproject(too_new NONE)\nfind_package(tolvo 2.0 REQUIRED)\n' \
  >"$work/too_new/CMakeLists.txt"
if cmake -S "$work/too_new" -B "$work/too_new/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null 2>&1; then
  echo "find_package(tolvo 2.0) was accepted"; exit 1
fi
echo "ok: the README example builds and round-trips"

parent="$work/parent"
mkdir -p "$parent"
head -c 4097 /dev/urandom >"$parent/blob.bin"
cat >"$parent/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(parent CXX)
add_subdirectory("$source" tolvo)
add_executable(app app.cpp)
tolvo_embed(app NAME blob INPUT blob.bin NUL_TERMINATED)
tolvo_embed_files(app NAME files FILES blob.bin NUL_TERMINATED ALIGN 256)
if(ASK_FOR_ASM)
  tolvo_embed(app NAME fast INPUT blob.bin ROUTE ASM)
endif()
CMAKE
cat >"$parent/app.cpp" <<'CPP'
#include <cstdint>
#include <cstdio>

#include "tolvo/blob.h"
#include "tolvo/files.h"

int main(int argc, char** argv) {
    const files_file* file = files_find("blob.bin");
    std::FILE* out = argc == 2 ? std::fopen(argv[1], "wb") : nullptr;
    if (out == nullptr || file == nullptr || file->size != blob_size || blob[blob_size] != 0 ||
        file->data[file->size] != 0 || reinterpret_cast<std::uintptr_t>(file->data) % 256 != 0)
        return 2;
    std::fwrite(blob, 1, blob_size, out);
    return std::fclose(out) != 0;
}
CPP
cmake -S "$parent" -B "$parent/build" -DTOLVO_SIMD=OFF >"$work/parent.log" 2>&1 || { cat "$work/parent.log"; exit 1; }
cmake --build "$parent/build" -j 4 --target app >>"$work/parent.log" 2>&1 || { cat "$work/parent.log"; exit 1; }
"$parent/build/app" "$work/parent.out"
cmp "$parent/blob.bin" "$work/parent.out"
# ROUTE C, as a C++ source: the folder has no C.
grep -q 'blob.cpp.o' "$parent/build/CMakeFiles/app.dir/build.make" || { echo "the parent did not get ROUTE C in C++"; exit 1; }
test -x "$parent/build/tolvo/tolvo" || { echo "the parent did not build tolvo"; exit 1; }
[ ! -e "$parent/build/CPackConfig.cmake" ] && [ ! -e "$parent/build/tolvo/CTestTestfile.cmake" ] \
  || { echo "tolvo's packages or tests reached the parent"; exit 1; }
cmake --install "$parent/build" --prefix "$work/parent-prefix" >/dev/null
[ ! -e "$work/parent-prefix" ] || { echo "tolvo's install rules reached the parent:"; find "$work/parent-prefix"; exit 1; }

# ROUTE ASM where the folder has no ASM is refused, saying what to add.
if cmake -S "$parent" -B "$parent/build" -DASK_FOR_ASM=ON >"$work/asm.log" 2>&1 \
   || ! tr -s ' \n' '  ' <"$work/asm.log" | grep -q 'ROUTE ASM needs the ASM language.*enable_language(ASM)'; then
  echo "ROUTE ASM without ASM was not refused:"; cat "$work/asm.log"; exit 1
fi

# A cross build (CMAKE_SYSTEM_NAME set) cannot run the tolvo it builds.
echo 'set(CMAKE_SYSTEM_NAME Linux)' >"$work/cross.cmake"
if cmake -S "$parent" -B "$parent/cross" -DCMAKE_TOOLCHAIN_FILE="$work/cross.cmake" >"$work/cross.log" 2>&1 \
   || ! grep -q TOLVO_EXECUTABLE "$work/cross.log"; then
  echo "a cross build without TOLVO_EXECUTABLE was not refused:"; cat "$work/cross.log"; exit 1
fi
rm -rf "$parent/cross"
cmake -S "$parent" -B "$parent/cross" -DCMAKE_TOOLCHAIN_FILE="$work/cross.cmake" -DTOLVO_EXECUTABLE="$build/tolvo" \
  >"$work/cross.log" 2>&1 || { cat "$work/cross.log"; exit 1; }
cmake --build "$parent/cross" -j 4 --target app >>"$work/cross.log" 2>&1 || { cat "$work/cross.log"; exit 1; }
"$parent/cross/app" "$work/cross.out"
cmp "$parent/blob.bin" "$work/cross.out"
echo "ok: added with add_subdirectory, natively and in a cross build"
