#!/usr/bin/env bash
# Instructions per input byte of the portable tier, counted by callgrind on 4 MiB
# of random bytes, beside each form's goal; then the instructions of a 1 KiB run
# of every 16-bit form beside a 1 KiB -c run. Needs valgrind.
# Usage: bench/portable_counts.sh [tolvo-binary]   (default: a new -DTOLVO_SIMD=OFF build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tolvo=${1:-}
if [[ -z $tolvo ]]; then
  cmake -S "$top" -B "$top/build-portable-bench" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF \
    -DTOLVO_SIMD=OFF >/dev/null
  cmake --build "$top/build-portable-bench" -j"$(nproc)" --target tolvo >/dev/null
  tolvo=$top/build-portable-bench/tolvo
fi
work=$(mktemp -d /tmp/tolvo-counts.XXXXXX)
trap 'rm -rf "$work"' EXIT
head -c 4194304 /dev/urandom >"$work/in4m"
head -c 1024 /dev/urandom >"$work/in1k"

# Instructions of one run: callgrind's "Collected" total.
count() {
  local input=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$tolvo" "$@" <"$input" >/dev/null 2>"$work/log"
  awk '/^summary:/ { print $2 }' "$work/cg.out"
}

printf '%-16s %10s %6s\n' form "insn/byte" goal
for entry in "-c:6.5" ":6.5" "-c -d:6.5" "-d:6.5" "-c -d -C 13:6.5" "-c -s:5.0" "-s -x -D:5.0" \
  "-c -T:6.0" "-c -T -d:8.0" "-s -d -b -C 1:10.0"; do
  form=${entry%:*} goal=${entry##*:}
  # shellcheck disable=SC2086
  printf '%-16s %10.2f %6s\n' "${form:-(default)}" "$(awk -v n="$(count "$work/in4m" $form)" 'BEGIN { print n / 4194304 }')" "$goal"
done

echo
c_cost=$(count "$work/in1k" -c)
printf '%-16s %12s  (goal: at most -c)\n' "1 KiB form" instructions
printf '%-16s %12s\n' "-c" "$c_cost"
for form in "-s" "-s -b" "-s -d" "-s -x" "-s -y" "-s -D" "-s -x -D" "-s -y -D" "-c -s" "-c -s -b" "-c -s -d" \
  "-T" "-T -d"; do
  # shellcheck disable=SC2086
  printf '%-16s %12s\n' "$form" "$(count "$work/in1k" $form)"
done
