# Sourced by the scripts that run programs under Wine, once they have `work`, a
# folder of their own that goes when they exit.

# wine_prefix <prefix>: Wine runs quietly in <prefix>. One at $work/wine, made
# on the first start (over a gigabyte), goes with $work: Wine's server outlives
# the programs and still writes the prefix for a while, so it is stopped and
# waited for first, or the folder cannot be removed.
wine_prefix() {
  export WINEDEBUG=-all WINEPREFIX=$1
  trap remove_work EXIT
}
remove_work() {
  if [ "$WINEPREFIX" = "$work/wine" ] && [ -d "$WINEPREFIX" ] && command -v wineserver >/dev/null; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  rm -rf "$work"
}

# wine_starts_or_skip <program.exe>: exits 77 (skipped) unless Wine runs the
# program; that first start makes the Wine configuration and talks about it,
# which is kept aside.
wine_starts_or_skip() {
  if ! command -v wine >/dev/null 2>&1; then
    echo "SKIPPED: wine is not installed"
    exit 77
  fi
  if ! wine "$1" -c </dev/null >/dev/null 2>"$work/first-start"; then
    echo "SKIPPED: Wine cannot start here:"
    cat "$work/first-start"
    exit 77
  fi
}
