#!/usr/bin/env bash
# Instructions per input byte of an aarch64 build, counted under qemu-user, for
# the forms of the x86 table with their goals: this machine cannot time aarch64,
# and emulated counts are stable where emulated times are not. Needs the aarch64
# cross compiler, qemu-user and the counter at ../shared/tools/insn-count (or
# $TOLVO_INSN_COUNT); without the counter the table is skipped.
# Usage: bench/aarch64_counts.sh [work-directory]   (default: a new directory under /tmp)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
counter=${TOLVO_INSN_COUNT:-$top/../shared/tools/insn-count}
if [ ! -x "$counter" ]; then
  echo "aarch64 instruction counts skipped: no counter at $counter (set TOLVO_INSN_COUNT)"
  exit 0
fi
work=${1:-$(mktemp -d /tmp/tolvo-bench-aarch64.XXXXXX)}
mkdir -p "$work"

cmake -S "$top" -B "$top/build-bench-aarch64" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/linux-aarch64.cmake" >/dev/null
cmake --build "$top/build-bench-aarch64" -j"$(nproc)" >/dev/null
tolvo=$top/build-bench-aarch64/tolvo

size=4194304  # 4 MiB of random bytes
dd if=/dev/urandom of="$work/in4m" bs=1M count=4 iflag=fullblock status=none

printf '%-28s %12s %8s\n' "form (aarch64)" "insns/byte" "goal"
forms=("-c:4.0" ":4.0" "-c -s:4.0" "-c -d:6.0" "-d:6.0" "-s -x -D:6.0" "-c -T:5.0" "-c -T -d:8.0"
  "-c -d -C 13:7.5" "-s -d -b -C 1:9.0")
for entry in "${forms[@]}"; do
  form=${entry%:*} goal=${entry##*:}
  count=$("$counter" aarch64 "$tolvo" $form <"$work/in4m" 2>&1 >/dev/null | awk '/^instructions/ { print $2 }')
  printf '%-28s %12s %8s\n' "tolvo ${form:-(default)}" "$(awk -v n="$count" -v s="$size" 'BEGIN { printf "%.2f", n / s }')" \
    "$goal"
done
rm -f "$work/in4m"
