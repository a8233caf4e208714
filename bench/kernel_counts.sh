#!/usr/bin/env bash
# Instructions per input byte of the SSSE3 and AVX2 tiers, counted by callgrind
# on 4 MiB of random bytes (counts do not drift with the host's load, as times
# do), beside the counts before the kernels shared one vector layer: each goal is
# at most 5% above those. The last rows are column counts each served by a row
# shape of its own. Then the code size of the objects built from src/.
# Needs valgrind and binutils' size.
# Usage: bench/kernel_counts.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
for tier in avx2 ssse3; do
  cmake -S "$top" -B "$top/build-counts-$tier" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF \
    -DTOLVO_MAX_TIER=$tier >/dev/null
  cmake --build "$top/build-counts-$tier" -j"$(nproc)" --target tolvo >/dev/null
done
work=$(mktemp -d /tmp/tolvo-counts.XXXXXX)
trap 'rm -rf "$work"' EXIT
head -c 4194304 /dev/urandom >"$work/in4m"

per_byte() {
  local tolvo=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$tolvo" "$@" <"$work/in4m" >/dev/null 2>"$work/log"
  awk '/^summary:/ { printf "%.2f", $2 / 4194304 }' "$work/cg.out"
}

# form: AVX2 before, SSSE3 before
printf '%-16s %8s %8s %8s %8s\n' form avx2 before ssse3 before
for entry in "-c:3.53:3.53" ":3.53:3.53" "-c -s:2.81:2.81" "-c -d:3.51:6.63" "-s -x -D:3.49:6.30" \
  "-c -T:3.25:7.84" "-c -T -d:5.26:11.83" "-c -d -C 13:4.75:9.12" "-s -d -b -C 1:6.46:9.86" \
  "-c -C 16:3.30:3.30" "-c -C 32:4.80:4.80" "-c -d -C 32:3.94:6.89" "-c -d -C 256:3.35:6.46" \
  "-c -d -C 1:10.28:13.89" "-c -d -C 4:3.77:6.89" "-c -d -C 12:4.18:7.05" "-c -d -C 16:3.39:7.39" \
  "-s -x -D -C 13:4.49:7.72" "-c -T -C 7:3.72:8.18"; do
  IFS=: read -r form avx2 ssse3 <<<"$entry"
  # shellcheck disable=SC2086
  printf '%-16s %8s %8s %8s %8s\n' "${form:-(default)}" "$(per_byte "$top/build-counts-avx2/tolvo" $form)" "$avx2" \
    "$(per_byte "$top/build-counts-ssse3/tolvo" $form)" "$ssse3"
done

echo
objects=$(find "$top/build-counts-avx2/CMakeFiles/tolvo_core.dir" "$top/build-counts-avx2/CMakeFiles/tolvo.dir" -name '*.o')
# shellcheck disable=SC2086
size $objects | awk 'NR > 1 { total += $1 } END { printf "objects built from src/: %d bytes (text and read-only data; goal 350 KB)\n", total }'
