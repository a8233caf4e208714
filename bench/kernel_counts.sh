#!/usr/bin/env bash
# Instructions per input byte of the SSSE3 and AVX2 tiers, counted by callgrind
# on 4 MiB of random bytes (counts do not drift with the host's load, as times
# do), beside the counts before each kernel had one row tail: the goals are at
# most 3% above those for the first nine rows, of default widths, and at most
# 10% for the last ten, column counts each served by a row shape of its own.
# Then the code size of the objects built from src/: AVX-512's, and all the others.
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
for entry in "-c:2.61:3.10" ":2.60:3.10" "-c -s:2.01:2.38" "-c -d:3.08:5.46" "-s -x -D:3.10:4.87" \
  "-c -T:2.85:4.70" "-c -T -d:4.83:7.38" "-c -d -C 13:4.32:7.16" "-s -d -b -C 1:6.25:8.18" "-c -C 16:2.37:2.87" \
  "-c -C 32:4.17:4.55" "-c -d -C 32:3.46:5.55" "-c -d -C 256:2.97:5.14" "-c -d -C 1:9.84:12.84" \
  "-c -d -C 4:3.33:5.71" "-c -d -C 12:3.75:5.83" "-c -d -C 16:2.96:6.02" "-s -x -D -C 13:3.99:6.33" \
  "-c -T -C 7:3.36:5.04"; do
  IFS=: read -r form avx2 ssse3 <<<"$entry"
  # shellcheck disable=SC2086
  printf '%-16s %8s %8s %8s %8s\n' "${form:-(default)}" "$(per_byte "$top/build-counts-avx2/tolvo" $form)" "$avx2" \
    "$(per_byte "$top/build-counts-ssse3/tolvo" $form)" "$ssse3"
done

echo
objects=$(find "$top/build-counts-avx2/CMakeFiles/tolvo_core.dir" "$top/build-counts-avx2/CMakeFiles/tolvo.dir" -name '*.o')
# shellcheck disable=SC2086
size $objects | awk '
  NR == 1 { next }
  $6 ~ /\/avx512\.cpp\.o$/ { avx512 += $1; next }
  { rest += $1 }
  END {
    printf "objects built from src/ but AVX-512'"'"'s: %d bytes (text and read-only data; goal at most 345 KB)\n", rest
    printf "the AVX-512 object:                 %d bytes (goal at most 14 KB)\n", avx512
  }'
