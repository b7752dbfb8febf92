#!/bin/sh
# The public headers show nothing of the inside: they include standard
# headers only. Usage: tests/library/check_public_headers.sh SOURCE_DIR
set -eu
found=$(grep -n '^[[:space:]]*#[[:space:]]*include' "$1"/include/gascomp/* | grep -v '<[a-z_]*\(\.h\)\?>' || true)
if [ -n "$found" ]; then
  echo "public headers include more than standard headers:"
  echo "$found"
  exit 1
fi
echo "public headers include standard headers only"
