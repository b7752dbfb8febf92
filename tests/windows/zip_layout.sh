#!/bin/sh
# The two Windows ZIPs that `make windows` packs, as a Windows user unzips
# them: the program's has gascomp.exe, README.txt and LICENSE.txt (CR LF
# line ends) and examples\ at the top and nothing else; the development
# one has the headers, the archive and the CMake and pkg-config files.
# Then the README's quick start: the unzipped gascomp.exe run under Wine
# beside a copy of the adiabatic example must write the Linux build's report.
# Usage: tests/windows/zip_layout.sh WINDOWS_BUILD SOURCE_DIR LINUX_GASCOMP
set -eu
build=$(cd "$1" && pwd)
source_dir=$2
linux=$3
. "$(dirname "$0")/harness.sh"
cache() {  # variable
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

version=$(cache CMAKE_PROJECT_VERSION)
objdump=$(cache CMAKE_OBJDUMP)
program_zip=$build/gascomp-$version-windows-x86_64.zip
dev_zip=$build/gascomp-$version-windows-x86_64-dev.zip
for zip in "$program_zip" "$dev_zip"; do
  [ -f "$zip" ] || { echo "missing $zip (make windows)"; exit 1; }
done
echo "$(basename "$program_zip") and $(basename "$dev_zip")"

# The files of each ZIP (directories left out), exactly.
files() {  # zip
  unzip -Z1 "$1" | grep -v '/$' | LC_ALL=C sort
}
(cd "$source_dir" && find examples -type f) > "$scratch/expected"
printf '%s\n' gascomp.exe README.txt LICENSE.txt >> "$scratch/expected"
LC_ALL=C sort -o "$scratch/expected" "$scratch/expected"
files "$program_zip" > "$scratch/program"
diff "$scratch/expected" "$scratch/program" || fail "the program's ZIP holds other files (< expected, > found)"

printf '%s\n' LICENSE.txt include/gascomp/gascomp.h include/gascomp/gascomp.hpp \
  lib/libgascomp.a lib/cmake/gascomp/gascompConfig.cmake \
  lib/cmake/gascomp/gascompConfigVersion.cmake lib/cmake/gascomp/gascompTargets.cmake \
  lib/pkgconfig/gascomp.pc | LC_ALL=C sort > "$scratch/expected-dev"
files "$dev_zip" | grep -v '^lib/cmake/gascomp/gascompTargets-[a-z]*\.cmake$' > "$scratch/dev"
diff "$scratch/expected-dev" "$scratch/dev" || fail "the development ZIP holds other files (< expected, > found)"

mkdir "$scratch/program-unzipped" "$scratch/dev-unzipped"
unzip -q "$program_zip" -d "$scratch/program-unzipped"
unzip -q "$dev_zip" -d "$scratch/dev-unzipped"
top=$scratch/program-unzipped

# Text with CR LF at the end of every line: the source's lines, each
# followed by CR LF (README.txt with the version filled in).
crlf() {  # file
  sed 's/$/\r/' "$1"
}
for text in README.txt LICENSE.txt; do
  [ "$(tr -cd '\n' < "$top/$text" | wc -c)" -gt 0 ] || fail "$text: no lines"
  lone_lf=$(sed -n '/\r$/!p' "$top/$text" | wc -l)
  [ "$lone_lf" -eq 0 ] || fail "$text: $lone_lf line(s) without CR LF"
  [ "$(tail -c 1 "$top/$text" | od -An -c | tr -d ' ')" = '\n' ] || fail "$text: no line end at the end"
done
sed "s/@PROJECT_VERSION@/$version/g" "$source_dir/packaging/windows/README.txt" > "$scratch/readme"
crlf "$scratch/readme" | cmp -s - "$top/README.txt" || fail "README.txt is not packaging/windows/README.txt"
! grep -q '@[A-Z_]*@' "$top/README.txt" || fail "README.txt: a placeholder left"
grep -q "^Version $version" "$top/README.txt" || fail "README.txt: no version $version"
crlf "$source_dir/LICENSE" | cmp -s - "$top/LICENSE.txt" || fail "LICENSE.txt is not LICENSE"
crlf "$source_dir/LICENSE" | cmp -s - "$scratch/dev-unzipped/LICENSE.txt" ||
  fail "the development ZIP's LICENSE.txt is not LICENSE"
(cd "$source_dir" && find examples -type f) | while read -r example; do
  cmp -s "$source_dir/$example" "$top/$example" || echo "$example" >> "$scratch/changed"
done
[ ! -s "$scratch/changed" ] || fail "examples changed: $(cat "$scratch/changed")"

# A 64-bit Windows program, and a library of 64-bit Windows objects;
# the headers as in the source.
"$objdump" -f "$top/gascomp.exe" | grep -q 'file format pei-x86-64' ||
  fail "gascomp.exe is not a 64-bit Windows program"
"$objdump" -a "$scratch/dev-unzipped/lib/libgascomp.a" | grep -q 'file format pe-x86-64' ||
  fail "libgascomp.a does not hold 64-bit Windows objects"
for header in gascomp.h gascomp.hpp; do
  cmp -s "$source_dir/include/gascomp/$header" "$scratch/dev-unzipped/include/gascomp/$header" ||
    fail "include/gascomp/$header differs from the source"
done
grep -qx "Version: $version" "$scratch/dev-unzipped/lib/pkgconfig/gascomp.pc" ||
  fail "gascomp.pc: not version $version"

# The quick start: DCOMP.DAT beside gascomp.exe, started in its folder.
wine_run=$build/wine-run.sh
cp "$top/examples/adiabatic/DCOMP.DAT" "$top/DCOMP.DAT"
status=0
(cd "$top" && "$wine_run" ./gascomp.exe > console 2> err) || status=$?
[ "$status" -eq 0 ] || fail "the unzipped gascomp.exe: status $status: $(cat "$top/err")"
mkdir "$scratch/linux"
cp "$top/DCOMP.DAT" "$scratch/linux/"
(cd "$scratch/linux" && "$linux" > console)
cmp -s "$scratch/linux/RCOMP.RES" "$top/RCOMP.RES" || fail "the unzipped gascomp.exe: RCOMP.RES differs"
cmp -s "$scratch/linux/console" "$top/console" || fail "the unzipped gascomp.exe: the console differs"

finish "both ZIPs laid out for Windows; the unzipped gascomp.exe ran the example"
