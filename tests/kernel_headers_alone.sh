#!/usr/bin/env bash
# Every generic/, layer/ and avx512/ header of the kernels parses on its own, as
# an editor reads it, with what its conditional includes bring. A layer or
# AVX-512 header whose intrinsics header this compiler cannot use (another
# architecture's) is passed over, and so are the generic headers, which rest on
# the host's layer, where it can use none.
# Usage: kernel_headers_alone.sh <c++ compiler> <src directory>
set -uo pipefail
compiler=$1 src=$2
kernels=$src/writers/kernels

parses() { "$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Werror -Wno-psabi -fsyntax-only -I"$src" -x c++ - 2>&1; }

# The intrinsics header a layer rests on, through the layer headers it includes.
intrinsics_of() {
  local own
  own=$(grep -oE '<(immintrin|arm_neon)\.h>' "$1" | head -1)
  if [ -n "$own" ]; then echo "$own"; return; fi
  local next
  next=$(grep -oE '"writers/kernels/(layer|avx512)/[a-z0-9_]+\.h"' "$1" | head -1 | tr -d '"')
  [ -n "$next" ] && intrinsics_of "$src/$next"
}

usable=()
for header in '<immintrin.h>' '<arm_neon.h>'; do
  if echo "#include $header" | parses >/dev/null; then usable+=("$header"); fi
done

status=0
check() {
  local log
  if ! log=$(echo "#include \"${1#"$src"/}\"" | parses); then
    echo "tolvo: ${1#"$src"/} does not parse alone:" >&2
    echo "$log" >&2
    status=1
  fi
}
for header in "$kernels"/layer/*.h "$kernels"/avx512/*.h; do
  needs=$(intrinsics_of "$header")
  if [[ " ${usable[*]} " == *" $needs "* ]]; then check "$header"; else echo "passed over: ${header#"$src"/}"; fi
done
for header in "$kernels"/generic/*.h; do
  if [ ${#usable[@]} -gt 0 ]; then check "$header"; else echo "passed over: ${header#"$src"/}"; fi
done
exit $status
