#!/bin/sh
# Fails when a source file of the program outside platform/ includes an
# operating-system header. Usage: tests/check_platform_headers.sh SOURCE_DIR
set -eu
cd "$1"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|dirent|signal|strings|io|windows|direct|spawn|sys/[a-z_]+)\.h>'
found=$(grep -rEn "$pattern" app calc textio cli commands formats include 2>/dev/null || true)
if [ -n "$found" ]; then
  echo "operating-system headers outside platform/:"
  echo "$found"
  exit 1
fi
echo "only platform/ includes operating-system headers"
