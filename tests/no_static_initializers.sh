#!/usr/bin/env bash
# No target's object has a static initializer: its code would run at start-up,
# on any processor, before the processor check has chosen a tier.
# Usage: no_static_initializers.sh <nm> <the target objects, separated by ;>
set -uo pipefail
nm=$1
IFS=';' read -ra objects <<<"$2"
if [ ${#objects[@]} -eq 0 ]; then
  echo "tolvo: no target objects to check" >&2
  exit 1
fi
status=0
for object in "${objects[@]}"; do
  if ! symbols=$("$nm" "$object"); then
    echo "tolvo: $nm cannot read $object" >&2
    status=1
  elif grep -q '_GLOBAL__sub_I_' <<<"$symbols"; then
    echo "tolvo: ${object##*/} has a static initializer, which runs before the processor check:" >&2
    grep '_GLOBAL__sub_I_' <<<"$symbols" >&2
    status=1
  fi
done
exit $status
