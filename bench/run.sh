#!/usr/bin/env bash
# Measures tolvo against the cost of moving its own output once, against xxd -i,
# the counting pass, and peak memory. Needs bash 5, GNU time and xxd:
#   apt-get install time xxd
# Usage: bench/run.sh [work-directory]   (default: a new directory under /tmp)
# TOLVO_BENCH_RUNS sets the timed runs per command (default 21).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/tolvo-bench.XXXXXX)}
mkdir -p "$work"
runs=${TOLVO_BENCH_RUNS:-21}

cmake -S "$top" -B "$top/build-bench" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$top/build-bench" -j"$(nproc)" >/dev/null
tolvo=$top/build-bench/tolvo

head -c $((64 << 20)) /dev/urandom >"$work/in64"
head -c $((32 << 20)) /dev/urandom >"$work/in32"
head -c 4096 /dev/urandom >"$work/in4k"
truncate -s 1G "$work/in1g"

# Median seconds of each command given, in order, one per line. The commands take
# turns, run after run, so that a change in the machine's load falls on all of
# them alike; each run is timed from the shell, fork and exec included.
medians() {
  local runs_now=$1
  shift
  local count=$# i c start
  local -a times
  for ((i = -2; i < runs_now; i++)); do  # two rounds of warm-up
    for ((c = 0; c < count; c++)); do
      local command=${*:c+1:1}
      start=$EPOCHREALTIME
      eval "$command"
      (( i < 0 )) || times[c * runs_now + i]=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    done
  done
  for ((c = 0; c < count; c++)); do
    printf '%s\n' "${times[@]:c * runs_now:runs_now}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
  done
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

rows=()
row() { rows+=("$(printf '%-40s %14s %14s %8s' "$@")"); }

for form in "-c" "" "-c -s" "-c -T" "-c -d" "-d" "-s -x -D" "-c -T -d"; do
  "$tolvo" $form <"$work/in64" >"$work/out"
  mapfile -t t < <(medians "$runs" "$tolvo $form < $work/in64 > /dev/null" "cat $work/out > /dev/null")
  row "tolvo ${form:-(default)} / moving its output" "$(ms "${t[0]}")" "$(ms "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")"
done
rm -f "$work/out"

mapfile -t t < <(medians 3 "xxd -i < $work/in32 > /dev/null" "$tolvo -c < $work/in32 > /dev/null")
row "xxd -i / tolvo -c, 32 MiB" "$(ms "${t[0]}")" "$(ms "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")"

mapfile -t t < <(medians "$runs" "$tolvo -c -u < $work/in64 > /dev/null" "$tolvo -c < $work/in64 > /dev/null" \
  "cat $work/in64 | $tolvo -c -u > /dev/null")
row "tolvo -c -u / tolvo -c, file" "$(ms "${t[0]}")" "$(ms "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")"
row "tolvo -c -u, pipe / file" "$(ms "${t[2]}")" "$(ms "${t[0]}")" "$(ratio "${t[2]}" "${t[0]}")"

# Peak resident set size in KiB of tolvo reading the file given, or a pipe from it.
peak() {
  local form=$1 how=$2 input=$3
  if [ "$how" = file ]; then
    /usr/bin/time -f %M "$tolvo" $form <"$input" 2>&1 >/dev/null | tail -n 1
  else
    cat "$input" | /usr/bin/time -f %M "$tolvo" $form 2>&1 >/dev/null | tail -n 1
  fi
}
for form in "-c" "-c -u" "" "-s -v -w"; do
  for how in file pipe; do
    small=$(peak "$form" "$how" "$work/in4k")
    large=$(peak "$form" "$how" "$work/in1g")
    row "peak RSS ${form:-(default)}, $how, 4 KiB / 1 GiB" "$small KiB" "$large KiB" "$(printf "%+d" $((large - small)))"
  done
done

echo "tolvo benchmark, $(date -u +%Y-%m-%d), median of $runs runs"
echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) CPUs, $(uname -sr), $(g++ --version | head -n 1)"
printf '%-40s %14s %14s %8s\n' "measure" "first" "second" "ratio"
printf '%s\n' "${rows[@]}"
rm -rf "$work"
