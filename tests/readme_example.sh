# Sourced by the tests that build the README's examples: the fenced block that
# follows the README line "<!-- example: <file> -->", from the README in $source.
example() {
  awk -v marker="<!-- example: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$source/README.md"
}
