#!/bin/sh
# Installs the named Debian packages that are missing: `apt-get update` once,
# then `apt-get install -y` for just those. Without the right to install
# (not root) or without apt-get, it names what is missing and carries on, so
# the build's own checks decide whether the step can go ahead.
# Usage: tools/ensure_packages.sh PACKAGE...
set -eu
command -v dpkg-query >/dev/null 2>&1 || exit 0
missing=""
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -n "$missing" ] || exit 0
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing:$missing"
  apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "missing Debian packages:$missing (install them with: sudo apt-get install$missing)"
fi
