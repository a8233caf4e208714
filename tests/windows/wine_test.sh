#!/usr/bin/env bash
# Runs the Windows build under Wine: standard input must be binary (carriage
# returns and 0x1A arrive as data), standard output the platform's text stream
# (each line feed reaches the file as CR LF), and the help screen and the columns
# message must behave as on Linux.
# Usage: tests/windows/wine_test.sh path/to/tolvo.exe path/to/linux/tolvo
# Exits 0 when every check passes, 77 (skipped) when Wine cannot start here.
set -uo pipefail
exe=$1
native=$2
work=$(mktemp -d)
. "$(dirname "$0")/wine_support.sh"
# A WINEPREFIX given is used and kept; else one of this run's own, removed.
wine_prefix "${WINEPREFIX:-$work/wine}"

wine_starts_or_skip "$exe"

failures=0
check() {  # name, expected file, actual file
  if cmp -s "$2" "$3"; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    echo "expected:" && xxd "$2" | head -n 20
    echo "got:" && xxd "$3" | head -n 20
    failures=$((failures + 1))
  fi
}
check_status() {  # name, expected, actual
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: status $3, expected $2"; failures=$((failures + 1)); fi
}
# The Linux text with each line feed turned into CR LF, as Windows text mode writes it.
crlf() { sed 's/$/\r/' "$1"; }

printf '\x0d\x0a\x1a\x00\xff' >"$work/in"

wine "$exe" -c <"$work/in" >"$work/c.out"
check_status "C array: status" 0 $?
printf 'U8 foo [] = {\r\n 0x0d,0x0a,0x1a,0x00,0xff\r\n};\r\n' >"$work/c.expected"
check "C array: every byte is a value, lines end CR LF" "$work/c.expected" "$work/c.out"

printf 'U8 foo [5] = {\r\n 0x0d,0x0a,0x1a,0x00,0xff\r\n};\r\n' >"$work/count.expected"
wine "$exe" -c -u <"$work/in" >"$work/count.out"
check "count from a file" "$work/count.expected" "$work/count.out"
cat "$work/in" | wine "$exe" -c -u >"$work/count-pipe.out"
check "count from a pipe, through the temporary copy" "$work/count.expected" "$work/count-pipe.out"

wine "$exe" -n tbl -x <"$work/in" >"$work/asm.out"
check_status "assembler: status" 0 $?
printf 'tbl:\r\r\n db 00dh,00ah,01ah,000h,0ffh\r\n' >"$work/asm.expected"
check "assembler: the label line's own CR gives CR CR LF" "$work/asm.expected" "$work/asm.out"

wine "$exe" -h </dev/null >"$work/help.out" 2>"$work/help.err"
check_status "help screen: status" 1 $?
"$native" -h 2>"$work/help.native" >/dev/null
crlf "$work/help.native" >"$work/help.expected"
check "help screen on standard error" "$work/help.expected" "$work/help.err"
check "help screen: nothing on standard output" /dev/null "$work/help.out"

wine "$exe" -C 0 </dev/null >"$work/columns.out" 2>"$work/columns.err"
check_status "columns message: status" 1 $?
printf 'Columns value out of range!\r\n' >"$work/columns.expected"
check "columns message on standard output" "$work/columns.expected" "$work/columns.out"
check "columns message: nothing on standard error" /dev/null "$work/columns.err"

# Long inputs through every fast path this build has, and a counted pipe of them.
head -c 300007 /dev/urandom >"$work/long"
for form in "-c" "-c -T" "-c -d" "-s -x" "-d -C 13" "-c -d -C 7" "-c -u -v"; do
  "$native" $form <"$work/long" >"$work/long.native"
  crlf "$work/long.native" >"$work/long.expected"
  wine "$exe" $form <"$work/long" >"$work/long.out"
  check "long input, $form, the same bytes as on Linux" "$work/long.expected" "$work/long.out"
done
cat "$work/long" | wine "$exe" -c -u >"$work/long.out"
"$native" -c -u <"$work/long" | sed 's/$/\r/' >"$work/long.expected"
check "long input from a counted pipe" "$work/long.expected" "$work/long.out"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all Wine checks passed"
