#!/usr/bin/env bash
# Every generic/ and layer/ header of the kernels parses on its own, as an
# editor reads it, with what its conditional includes bring. A layer of another
# architecture, whose intrinsics header this compiler lacks, is passed over.
# Usage: kernel_headers_alone.sh <c++ compiler> <src directory>
set -uo pipefail
compiler=$1 src=$2
status=0
for header in "$src"/writers/kernels/generic/*.h "$src"/writers/kernels/layer/*.h; do
  name=${header#"$src"/}
  if ! log=$(echo "#include \"$name\"" | "$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Werror -Wno-psabi \
    -fsyntax-only -I"$src" -x c++ - 2>&1); then
    if grep -Eq "(immintrin|arm_neon)\.h: No such file" <<<"$log"; then
      echo "passed over: $name (another architecture)"
      continue
    fi
    echo "tolvo: $name does not parse alone:" >&2
    echo "$log" >&2
    status=1
  fi
done
exit $status
