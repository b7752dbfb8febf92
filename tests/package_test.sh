#!/bin/sh
# Builds the Debian package from a build directory, unpacks it into a
# scratch root and runs the packaged gascomp on the bundled example.
set -eu
build=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/*.deb)
echo "package: $(basename "$deb")"
for field in Package Version Architecture Maintainer Description Section; do
  value=$(dpkg-deb -f "$deb" "$field")
  [ -n "$value" ] || { echo "missing $field"; exit 1; }
done
dpkg-deb -x "$deb" "$scratch/root"
for file in usr/bin/gascomp usr/share/man/man1/gascomp.1 usr/share/doc/gascomp/README.md; do
  [ -f "$scratch/root/$file" ] || { echo "missing $file"; exit 1; }
done
mkdir "$scratch/run" "$scratch/expected"
cp "$source_dir/examples/adiabatic/DCOMP.DAT" "$scratch/run/"
cp "$source_dir/examples/adiabatic/DCOMP.DAT" "$scratch/expected/"
(cd "$scratch/run" && "$scratch/root/usr/bin/gascomp" > console)
(cd "$scratch/expected" && "$build/app/gascomp" > console)
cmp "$scratch/run/RCOMP.RES" "$scratch/expected/RCOMP.RES"
cmp "$scratch/run/console" "$scratch/expected/console"
[ "$(wc -c < "$scratch/run/RCOMP.RES")" -eq 1644 ]
echo "packaged gascomp ran the example correctly"
