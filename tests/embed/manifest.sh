# The manifests of what was embedded, sourced by tests/embed/run.sh (which
# sets build, source and work): MANIFEST of both functions on both routes
# against sha256sum, once removed, after one file changes (only the manifests
# that change are written), after a failed conversion (the old one stays), for
# a table of 1,000 files, and one for each configuration of Ninja Multi-Config.

# What a manifest says of a file: "<sha256> <size> <path>", the path as the
# hexadecimal of its bytes where they are not UTF-8.
manifest_line() {  # file, path in the manifest
  local path=$2
  printf '%s' "$path" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || path=$(printf '%s' "$path" | od -An -tx1 -v | tr -d ' \n')
  printf '%s %s %s\n' "$(sha256sum <"$1" | cut -c1-64)" "$(stat -c %s "$1")" "$path"
}

expect_manifest() {  # manifest, file of the lines it must give
  jq -r '.files[] | "\(.sha256) \(.size) \(.path_hex // .path)"' "$1" >"$work/manifest.entries" \
    || { echo "$1 is not JSON"; cat "$1"; exit 1; }
  diff "$2" "$work/manifest.entries" || { echo "$1 does not say what was embedded"; exit 1; }
}

# The lines of every manifest of the project in $1.
expect_manifests() {  # project
  local route name
  for route in ASM C; do
    manifest_line "$1/files/plain.bin" files/plain.bin >"$work/expected"
    expect_manifest "$1/build/one_$route.json" "$work/expected"
    : >"$work/expected"
    while IFS= read -r name; do manifest_line "$1/files/$name" "p/$name" >>"$work/expected"; done \
      < <(find "$1/files" -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort)
    expect_manifest "$1/build/table_$route.json" "$work/expected"
  done
  # 1,000 files: each tool once over all of them.
  (cd "$1/files/many" && names=$(LC_ALL=C ls) && paste -d ' ' <(sha256sum $names | cut -c1-64) <(stat -c %s $names) \
    <(printf '%s\n' $names)) >"$work/expected"
  expect_manifest "$1/build/many.json" "$work/expected"
}

check_manifest() {
  command -v jq >/dev/null || { echo "passed over: MANIFEST (no jq to read it)"; return 0; }
  local project="$work/manifest" log="$work/manifest.log" i name before after
  mkdir -p "$project/files/many"
  # Names JSON must escape, and bytes that are not UTF-8.
  for name in plain.bin 'q"uote d' é.bin $'\xff\xfe.bin'; do head -c $((RANDOM % 300)) /dev/urandom >"$project/files/$name"; done
  for ((i = 0; i < 1000; i++)); do printf 'file %d\n' "$i" >"$project/files/many/$i.txt"; done
  cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.19)
project(manifest C)
include("${TOLVO_SOURCE_DIR}/cmake/TolvoEmbed.cmake")
file(WRITE "${CMAKE_BINARY_DIR}/main.c" "int main(void) { return 0; }\n")
add_executable(program "${CMAKE_BINARY_DIR}/main.c")
file(GLOB files LIST_DIRECTORIES false "${CMAKE_CURRENT_SOURCE_DIR}/files/*")
foreach(route ASM C)
  tolvo_embed(program NAME one_${route} INPUT files/plain.bin ROUTE ${route} MANIFEST one_${route}.json)
  tolvo_embed_files(program NAME table_${route} BASE_DIR files FILES ${files} PREFIX p ROUTE ${route}
                    MANIFEST ${CMAKE_BINARY_DIR}/table_${route}.json)
endforeach()
tolvo_embed_files(program NAME many DIRECTORY files/many MANIFEST many.json)
CMAKE
  cmake -S "$project" -B "$project/build" -DTOLVO_SOURCE_DIR="$source" -DTOLVO_EXECUTABLE="$build/tolvo" >"$log" 2>&1 && \
    cmake --build "$project/build" -j 4 >>"$log" 2>&1 || { cat "$log"; exit 1; }
  expect_manifests "$project"
  # A manifest removed (a clean takes it, as a byproduct) is written again.
  rm "$project/build/many.json"
  cmake --build "$project/build" -j 4 >>"$log" 2>&1 || { cat "$log"; exit 1; }
  expect_manifests "$project"
  grep -qF '"path": "p/\ufffd\ufffd.bin", "path_hex": "702fff' "$project/build/table_C.json" \
    || { echo "a path that is not UTF-8:"; cat "$project/build/table_C.json"; exit 1; }

  # One file changes: the manifests of its tables are written again, no other.
  before=$(stat -c %Y.%y "$project/build/one_ASM.json" "$project/build/many.json")
  sleep 1
  head -c 77 /dev/urandom >"$project/files/é.bin"
  cmake --build "$project/build" -j 4 >>"$log" 2>&1 || { cat "$log"; exit 1; }
  expect_manifests "$project"
  after=$(stat -c %Y.%y "$project/build/one_ASM.json" "$project/build/many.json")
  [ "$before" = "$after" ] || { echo "a manifest whose files did not change was written again"; exit 1; }

  # A conversion fails (the input is now a folder): the old manifest stays,
  # and the next build writes the new one.
  cp "$project/build/one_ASM.json" "$work/manifest.old"
  rm "$project/files/plain.bin" && mkdir "$project/files/plain.bin"
  if cmake --build "$project/build" -j 4 >>"$log" 2>&1; then echo "a failed conversion gave a green build"; exit 1; fi
  cmp "$work/manifest.old" "$project/build/one_ASM.json" || { echo "a failed build changed a manifest"; exit 1; }
  rmdir "$project/files/plain.bin" && head -c 78 /dev/urandom >"$project/files/plain.bin"
  cmake --build "$project/build" -j 4 >>"$log" 2>&1 || { cat "$log"; exit 1; }
  expect_manifests "$project"
  echo "ok: MANIFEST"
}

# Each configuration converts on its own, so each has its own manifest: a
# path without $<CONFIG> is refused there.
check_manifest_configs() {
  command -v jq >/dev/null || { echo "passed over: MANIFEST for each configuration (no jq)"; return 0; }
  local project="$work/manifest-configs" log="$work/manifest-configs.log" config
  command -v ninja >/dev/null || { echo "passed over: MANIFEST with Ninja Multi-Config (no ninja)"; return 0; }
  mkdir -p "$project"
  printf 'bytes' >"$project/in.bin"
  cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(manifest_configs C)
include("${TOLVO_SOURCE_DIR}/cmake/TolvoEmbed.cmake")
file(WRITE "${CMAKE_BINARY_DIR}/main.c" "int main(void) { return 0; }\n")
add_executable(program "${CMAKE_BINARY_DIR}/main.c")
tolvo_embed(program NAME blob INPUT in.bin MANIFEST "${MANIFEST}")
CMAKE
  if cmake -S "$project" -B "$project/build" -G "Ninja Multi-Config" -DTOLVO_SOURCE_DIR="$source" \
      -DTOLVO_EXECUTABLE="$build/tolvo" -DMANIFEST=blob.json >"$log" 2>&1; then
    echo "MANIFEST without \$<CONFIG> was taken by a generator of several configurations"; exit 1
  fi
  log_says "$log" 'tolvo_embed: MANIFEST blob.json' || { echo "the refusal does not name MANIFEST"; cat "$log"; exit 1; }
  rm -rf "$project/build"
  cmake -S "$project" -B "$project/build" -G "Ninja Multi-Config" -DTOLVO_SOURCE_DIR="$source" \
    -DTOLVO_EXECUTABLE="$build/tolvo" '-DMANIFEST=blob-$<CONFIG>.json' >"$log" 2>&1 || { cat "$log"; exit 1; }
  for config in Debug Release; do
    cmake --build "$project/build" --config $config >>"$log" 2>&1 || { cat "$log"; exit 1; }
    manifest_line "$project/in.bin" in.bin >"$work/expected"
    expect_manifest "$project/build/blob-$config.json" "$work/expected"
  done
  echo "ok: MANIFEST for each configuration"
}
