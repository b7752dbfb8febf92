#!/bin/sh
# Fails if any static initialiser of the cli library would run before main
# in the gascomp executable: each must sit in the gascomp_cli_init section
# (run by run_command_line), none in .init_array.
# Usage: check_deferred_init.sh GASCOMP_BINARY LIBCLI_ARCHIVE
# Exit status 77 (skipped) where the tools are missing or the binary is
# position independent (its .init_array holds relocations, not addresses).
set -eu
binary=$1
archive=$2
for tool in nm objdump readelf; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool missing (binutils): skipped"; exit 77; }
done

# The section's 8-byte little-endian words, as hexadecimal addresses.
words() {
  objdump -s -j "$2" "$1" 2>/dev/null | awk '
    /^ [0-9a-f]+ / {
      for (i = 2; i <= 5 && $i ~ /^[0-9a-f]+$/; i++) hex = hex $i
    }
    END {
      for (i = 1; i + 15 <= length(hex); i += 16) {
        word = ""
        for (b = 14; b >= 0; b -= 2) word = word substr(hex, i + b, 2)
        sub(/^0+/, "", word)
        print word
      }
    }'
}

if ! objdump -h "$binary" | grep -q ' gascomp_cli_init '; then
  echo "FAIL: $binary has no gascomp_cli_init section: the cli initialisers run before main"
  exit 1
fi
if readelf -h "$binary" | grep -q 'Type:.*DYN'; then
  echo "position-independent executable: the initialiser addresses are relocations; skipped"
  exit 77
fi

initialisers=$(nm "$archive" 2>/dev/null | awk '$2 == "t" && $3 ~ /^_GLOBAL__sub_I_[^.]*$/ { print $3 }' |
  sort -u)
if [ -z "$initialisers" ]; then
  echo "FAIL: no static initialisers found in $archive; the check would prove nothing"
  exit 1
fi
deferred=$(words "$binary" gascomp_cli_init)
early=$(words "$binary" .init_array)
symbols=$(nm "$binary")
status=0
for name in $initialisers; do
  for address in $(echo "$symbols" | awk -v n="$name" '$3 == n { a = $1; sub(/^0+/, "", a); print a }'); do
    if echo "$early" | grep -qx "$address"; then
      echo "FAIL: $name ($address) is in .init_array: it runs before main"
      status=1
    elif ! echo "$deferred" | grep -qx "$address"; then
      echo "FAIL: $name ($address) is in neither section"
      status=1
    else
      echo "deferred: $name"
    fi
  done
done
exit $status
