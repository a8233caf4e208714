#!/usr/bin/env bash
# Measures tolvo against the cost of moving its own output once (to /dev/null, to
# a regular file on tmpfs and to new files on a disk file system), its start-up
# against xxd -i on a small input, against xxd -i on a large one, the counting pass
# on a file and on a pipe, and peak memory. Each row shows its goal. Needs bash 5,
# GNU time and xxd:
#   apt-get install time xxd
# Usage: bench/run.sh [work-directory]   (default: a new directory under /tmp)
# TOLVO_BENCH_RUNS sets the timed runs per command (default 21); the start-up row
# takes ten times as many, the disk-file rows TOLVO_BENCH_DISK_RUNS (default 15).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/tolvo-bench.XXXXXX)}
mkdir -p "$work"
runs=${TOLVO_BENCH_RUNS:-21}

cmake -S "$top" -B "$top/build-bench" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$top/build-bench" -j"$(nproc)" >/dev/null
tolvo=$top/build-bench/tolvo
# The same, capped at the SSSE3 tier, for that tier's row.
cmake -S "$top" -B "$top/build-bench-ssse3" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF -DTOLVO_MAX_TIER=ssse3 >/dev/null
cmake --build "$top/build-bench-ssse3" -j"$(nproc)" --target tolvo >/dev/null
tolvo_ssse3=$top/build-bench-ssse3/tolvo

# Written in large blocks: a file written in small ones reads back slower.
dd if=/dev/urandom of="$work/in64" bs=1M count=64 iflag=fullblock status=none
dd if=/dev/urandom of="$work/in32" bs=1M count=32 iflag=fullblock status=none
dd if=/dev/urandom of="$work/in16" bs=1M count=16 iflag=fullblock status=none
head -c 1048576 /dev/urandom >"$work/in1m"
head -c 1024 /dev/urandom >"$work/in1k"
# A regular file on tmpfs for the output, as a build writes it.
shm=$(mktemp -d /dev/shm/tolvo-bench.XXXXXX)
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
      eval "${after_each_run:-}"
    done
  done
  for ((c = 0; c < count; c++)); do
    printf '%s\n' "${times[@]:c * runs_now:runs_now}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
  done
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

rows=()
row() { rows+=("$(printf '%-48s %12s %12s %8s %8s' "$@")"); }

# form, goal for /dev/null; the tmpfs file's goal is that plus 0.2.
forms=("-c:1.0" ":1.0" "-c -s:1.2" "-c -d:1.15" "-d:1.15" "-s -x -D:1.4" "-c -T:1.5" "-c -T -d:2.5"
  "-c -d -C 13:1.5" "-s -d -b -C 1:2.0" "-c -C 1:-" "-c -C 13:-" "-c -C 16:-" "-c -C 32:-" "-c -C 256:-"
  "-c -d -C 1:-" "-c -d -C 16:-" "-c -d -C 32:-" "-c -d -C 256:-")
for entry in "${forms[@]}"; do
  form=${entry%:*} goal=${entry##*:}
  "$tolvo" $form <"$work/in64" >"$work/out"
  mapfile -t t < <(medians "$runs" "$tolvo $form < $work/in64 > /dev/null" "cat $work/out > /dev/null" \
    "$tolvo $form < $work/in64 > $shm/file" "cat $work/out > $shm/file")
  row "tolvo ${form:-(default)} / moving its output" "$(ms "${t[0]}")" "$(ms "${t[1]}")" \
    "$(ratio "${t[0]}" "${t[1]}")" "$goal"
  file_goal=$([ "$goal" = - ] && echo - || awk -v g="$goal" 'BEGIN { printf "%.2f", g + 0.2 }')
  row "  the same, to a tmpfs file" "$(ms "${t[2]}")" "$(ms "${t[3]}")" "$(ratio "${t[2]}" "${t[3]}")" "$file_goal"
done
"$tolvo" -c -d <"$work/in64" >"$work/out"
mapfile -t t < <(medians "$runs" "$tolvo_ssse3 -c -d < $work/in64 > /dev/null" "cat $work/out > /dev/null")
row "tolvo -c -d, SSSE3 tier / moving its output" "$(ms "${t[0]}")" "$(ms "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")" "2.0"
rm -f "$work/out" "$shm/file"

# The AVX-512 tier over a build capped at AVX2, for each form of
# bench/kernel_counts.sh, -d and -c -d -C 7, in the same minute: the goal of each
# form the tier serves, and no change (1.00) for the rest, which stay on AVX2's
# kernels; to a tmpfs file none may be slower. Only on a processor that has the tier.
cmake -S "$top" -B "$top/build-bench-avx2" -DCMAKE_BUILD_TYPE=Release -DTOLVO_BUILD_TESTS=OFF -DTOLVO_MAX_TIER=avx2 >/dev/null
cmake --build "$top/build-bench-avx2" -j"$(nproc)" --target tolvo >/dev/null
tolvo_avx2=$top/build-bench-avx2/tolvo
flags=" $(grep -m 1 '^flags' /proc/cpuinfo) "
lacks=$(for f in avx512f avx512bw avx512vl avx512vbmi avx512_vbmi2; do [[ $flags == *" $f "* ]] || echo "$f"; done)
if [ -z "$lacks" ]; then
  for entry in "-c:0.75" ":0.75" "-c -s:0.75" "-c -d:0.80" "-d:0.80" "-d -x -a:1.00" "-s -x -D:1.00" "-c -T:1.00" "-c -T -d:1.00" \
    "-c -d -C 13:1.00" "-s -d -b -C 1:1.00" "-c -C 16:0.90" "-c -C 32:0.90" "-c -d -C 32:1.00" "-c -d -C 256:1.00" \
    "-c -d -C 1:0.90" "-c -d -C 4:0.90" "-c -d -C 12:1.00" "-c -d -C 16:1.00" "-s -x -D -C 13:1.00" "-c -T -C 7:1.00" \
    "-c -d -C 7:0.90"; do
    form=${entry%:*} goal=${entry##*:}
    mapfile -t t < <(medians "$runs" "$tolvo $form < $work/in64 > /dev/null" "$tolvo_avx2 $form < $work/in64 > /dev/null" \
      "$tolvo $form < $work/in64 > $shm/file" "$tolvo_avx2 $form < $work/in64 > $shm/file")
    row "tolvo ${form:-(default)}, AVX-512 / AVX2" "$(ms "${t[0]}")" "$(ms "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")" "$goal"
    row "  the same, to a tmpfs file" "$(ms "${t[2]}")" "$(ms "${t[3]}")" "$(ratio "${t[2]}" "${t[3]}")" "1.00"
  done
  rm -f "$shm/file"
else
  rows+=("AVX-512 rows skipped: the processor lacks $(echo $lacks)")
fi

# Start-up: on a small input most of a run is starting the process.
mapfile -t t < <(medians $((runs * 10)) "xxd -i < $work/in1k > /dev/null" "$tolvo -c < $work/in1k > /dev/null" \
  "$tolvo -s -d < $work/in1k > /dev/null")
row "tolvo -c / xxd -i, 1 KiB" "$(ms "${t[1]}")" "$(ms "${t[0]}")" "$(ratio "${t[1]}" "${t[0]}")" "1.05"
row "tolvo -s -d / xxd -i, 1 KiB" "$(ms "${t[2]}")" "$(ms "${t[0]}")" "$(ratio "${t[2]}" "${t[0]}")" "1.05"

# A new file on a disk file system for each run, as a build writes its results: a
# write there that ends inside a page costs more than a whole-page one, which tmpfs
# does not show. Each file is removed after its run, outside the timing.
disk_folder() {
  local folder type
  for folder in "$work" /var/tmp "$top"; do
    type=$(df --output=fstype "$folder" 2>/dev/null | tail -n 1 | tr -d ' ')
    case $type in ext2 | ext3 | ext4 | xfs | btrfs | f2fs) echo "$folder $type" && return ;; esac
  done
}
read -r disk disk_type < <(disk_folder) || true
if [ -n "${disk:-}" ]; then
  disk=$(mktemp -d "$disk/tolvo-bench-disk.XXXXXX")
  after_each_run="rm -f $disk/out.*"
  for entry in "-c:1.10" ":1.15" "-c -d:1.10" "-c -T -d:1.40"; do
    form=${entry%:*} goal=${entry##*:} n=0
    "$tolvo" $form <"$work/in16" >"$work/out"
    mapfile -t t < <(medians "${TOLVO_BENCH_DISK_RUNS:-15}" "$tolvo $form < $work/in16 > $disk/out.\$((++n))" \
      "cat $work/out > $disk/out.\$((++n))")
    row "tolvo ${form:-(default)} / cat, new $disk_type files, 16 MiB" "$(ms "${t[0]}")" "$(ms "${t[1]}")" \
      "$(ratio "${t[0]}" "${t[1]}")" "$goal"
  done
  after_each_run=
  rm -rf "$disk" "$work/out"
else
  rows+=("disk-file rows skipped: no ext2/3/4, xfs, btrfs or f2fs folder among $work, /var/tmp and $top")
fi

mapfile -t t < <(medians 3 "xxd -i < $work/in32 > /dev/null" "$tolvo -c < $work/in32 > /dev/null")
row "xxd -i / tolvo -c, 32 MiB" "$(ms "${t[0]}")" "$(ms "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")" ">= 100"

mapfile -t t < <(medians "$runs" "$tolvo -c -u < $work/in64 > /dev/null" "$tolvo -c < $work/in64 > /dev/null" \
  "cat $work/in64 | $tolvo -c -u > /dev/null" "cat $work/in64 | $tolvo -c > /dev/null")
row "tolvo -c -u / tolvo -c, file" "$(ms "${t[0]}")" "$(ms "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")" "-"
row "tolvo -c -u / tolvo -c, both from a pipe" "$(ms "${t[2]}")" "$(ms "${t[3]}")" "$(ratio "${t[2]}" "${t[3]}")" "1.8"

# Peak resident set size in KiB of tolvo reading the file given, or a pipe from it.
peak() {
  local form=$1 how=$2 input=$3
  if [ "$how" = file ]; then
    /usr/bin/time -f %M "$tolvo" $form <"$input" 2>&1 >/dev/null | tail -n 1
  else
    cat "$input" | /usr/bin/time -f %M "$tolvo" $form 2>&1 >/dev/null | tail -n 1
  fi
}
# From 1 MiB, which fills each of tolvo's fixed buffers once (4 KiB leaves most of
# their pages untouched), to 1 GiB: the difference is what the input's size adds.
for form in "-c" "-c -u" "" "-s -v -w"; do
  for how in file pipe; do
    small=$(peak "$form" "$how" "$work/in1m")
    large=$(peak "$form" "$how" "$work/in1g")
    row "peak RSS ${form:-(default)}, $how, 1 MiB / 1 GiB" "$small KiB" "$large KiB" \
      "$(printf "%+d" $((large - small)))" "<= +512"
  done
done

echo "tolvo benchmark, $(date -u +%Y-%m-%d), median of $runs runs"
# The clock too: the ratios of the compute-bound forms move with it, the baseline less.
clock=$(awk -F': *' '/^cpu MHz/ { printf ", %.2f GHz", $2 / 1000; exit }' /proc/cpuinfo 2>/dev/null || true)
echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1)$clock, $(nproc) CPUs, $(uname -sr), $(g++ --version | head -n 1)"
printf '%-48s %12s %12s %8s %8s\n' "measure" "first" "second" "ratio" "goal"
printf '%s\n' "${rows[@]}"
rm -rf "$work" "$shm"
