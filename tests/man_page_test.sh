#!/usr/bin/env bash
# The manual page renders with man -l, and groff finds nothing to warn about.
# Exits 77 (skipped) when groff or man is not installed.
set -uo pipefail
page=$1
for tool in groff man; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
warnings=$(groff -man -ww -Tutf8 -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warns:"
  echo "$warnings"
  exit 1
fi
rendered=$(MANWIDTH=80 man -l "$page" 2>&1) || { echo "man -l failed: $rendered"; exit 1; }
grep -q "tolvo - convert binary data" <<<"$rendered" || { echo "man -l shows no NAME line:"; echo "$rendered" | head; exit 1; }
# A value with blanks is shown with its quotes, so that it can be pasted.
grep -qF -- '-t "const unsigned char"' <<<"$rendered" || { echo "man -l shows -t's example without its quotes"; exit 1; }
echo "ok: the page renders without warnings"
