# How programs reach what is embedded, sourced by tests/embed/run.sh (which
# sets build, source and work): the C++ headers in each C++ standard with gcc
# and clang, and the look-up of tables in and out of the order of their paths.

# The .hpp headers of both routes in C++11, 17, 20 and 23 (CMAKE_CXX_STANDARD),
# warnings as errors, with each compiler there is (tests/embed/access.cpp).
check_cxx_access() {
  local project="$work/access" files="$work/access-files" compiler standard log="$work/access.log" built=0
  mkdir -p "$project" "$files/a"
  printf abcdef >"$files/blob.txt"
  printf abcde >"$files/wcslen.txt"
  for name in zeta.bin a/b.bin é.bin a.bin; do printf '%s' "$name" >"$files/$name"; done
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(access C CXX)
include("$source/cmake/TolvoEmbed.cmake")
# The .h alone pulls in no header of the library: NAME wcslen builds beside it.
file(WRITE "\${CMAKE_BINARY_DIR}/wcslen.cpp" "#include \\"tolvo/wcslen.h\\"\nint first_of_wcslen() { return wcslen[0]; }\n")
add_executable(access "$source/tests/embed/access.cpp" "\${CMAKE_BINARY_DIR}/wcslen.cpp")
target_compile_options(access PRIVATE -Wall -Wextra -Werror)
foreach(route ASM C)
  tolvo_embed(access NAME blob_\${route} INPUT "$files/blob.txt" ROUTE \${route} NUL_TERMINATED)
  tolvo_embed_files(access NAME table_\${route} BASE_DIR "$files" PREFIX res ROUTE \${route}
                    FILES "$files/zeta.bin" "$files/a/b.bin" "$files/é.bin" "$files/a.bin")
endforeach()
tolvo_embed(access NAME wcslen INPUT "$files/wcslen.txt")
CMAKE
  for compiler in gcc:g++ clang:clang++; do
    command -v "${compiler#*:}" >/dev/null || { echo "passed over: C++ access with ${compiler#*:}"; continue; }
    for standard in 11 17 20 23; do
      rm -rf "$project/build"
      cmake -S "$project" -B "$project/build" -DCMAKE_C_COMPILER="${compiler%%:*}" -DCMAKE_CXX_COMPILER="${compiler#*:}" \
        -DCMAKE_CXX_STANDARD=$standard -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF \
        -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 || { cat "$log"; exit 1; }
      cmake --build "$project/build" -j 4 >>"$log" 2>&1 \
        || { echo "C++ access, ${compiler#*:}, C++$standard:"; cat "$log"; exit 1; }
      "$project/build/access" || { echo "C++ access, ${compiler#*:}, C++$standard: wrong"; exit 1; }
      built=$((built + 1))
    done
  done
  echo "ok: C++ access ($built builds)"
}

# Tables of 300 files and more, from DIRECTORY with PREFIX 0 (a value CMake
# reads as false) and from FILES in the reverse order, with names of bytes
# above 127 (UTF-8 and not): tests/embed/lookup.c finds what a search of one
# entry after another finds.
check_lookup() {
  local project="$work/lookup" files="$work/lookup-files" i log="$work/lookup.log"
  mkdir -p "$project" "$files/sub"
  for ((i = 0; i < 150; i++)); do
    printf '%d' "$i" >"$files/f$i.bin"
    printf '%d' "$i" >"$files/sub/$i"
  done
  for name in é.bin $'\xff' $'\x7f' 'a b' A 'z~' sub.bin sub0; do printf x >"$files/$name"; done
  cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(lookup C)
include("$source/cmake/TolvoEmbed.cmake")
add_executable(lookup "$source/tests/embed/lookup.c")
target_compile_options(lookup PRIVATE -Wall -Wextra -Werror)
file(GLOB_RECURSE files LIST_DIRECTORIES false "$files/*")
list(SORT files)
list(REVERSE files)
foreach(route ASM C)
  tolvo_embed_files(lookup NAME dir_\${route} DIRECTORY "$files" PREFIX 0 ROUTE \${route})
  tolvo_embed_files(lookup NAME rev_\${route} BASE_DIR "$files" FILES \${files} ROUTE \${route})
endforeach()
CMAKE
  cmake -S "$project" -B "$project/build" -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 && \
    cmake --build "$project/build" -j 4 >>"$log" 2>&1 || { cat "$log"; exit 1; }
  "$project/build/lookup" || { echo "the look-up of a table is wrong"; exit 1; }
  echo "ok: look-up"
}
