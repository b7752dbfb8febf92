#!/bin/sh
# gascomp.exe carries its version information (what Explorer shows under
# Properties > Details) for the project's version, and the application
# manifest that runs it as the invoking user with UTF-8 as its ANSI code
# page. The resources are read back from the executable with windres.
# Usage: tests/windows/version_resource.sh WINDRES GASCOMP_EXE VERSION
set -eu
windres=$1
exe=$2
version=$3
. "$(dirname "$0")/harness.sh"

"$windres" -i "$exe" -O rc -o "$scratch/resources.rc" || { echo "no resources read"; exit 1; }
rc=$scratch/resources.rc

# 1.2.3 is 1, 2, 3, 0 in the binary fields.
numbers="$(echo "$version" | sed 's/\./, /g'), 0"
grep -qx " FILEVERSION $numbers" "$rc" || fail "FILEVERSION is not $numbers"
grep -qx " PRODUCTVERSION $numbers" "$rc" || fail "PRODUCTVERSION is not $numbers"
grep -qx ' FILETYPE 0x1' "$rc" || fail "FILETYPE is not VFT_APP"
grep -q 'BLOCK "040904B0"' "$rc" || fail "no U.S. English Unicode string table"
# Whole values, then the beginnings of the longer ones.
for value in "FileVersion\", \"$version\"" "ProductVersion\", \"$version\"" \
  'OriginalFilename", "gascomp.exe"' 'ProductName", "gascomp"' 'InternalName", "gascomp"' \
  'CompanyName", "gascomp developers"' 'LegalCopyright", "Copyright (c) ' \
  'FileDescription", "gascomp, '; do
  grep -qF "VALUE \"$value" "$rc" || fail "no VALUE \"$value"
done

# The manifest: resource 1 of type 24 (RT_MANIFEST), one line of XML per
# string in the listing.
sed -n '/^1 24 /,/^END/p' "$rc" > "$scratch/manifest"
[ -s "$scratch/manifest" ] || fail "no manifest (resource 1 of type 24)"
for element in 'level=""asInvoker""' \
  '<activeCodePage xmlns=""http://schemas.microsoft.com/SMI/2019/WindowsSettings"">UTF-8</activeCodePage>' \
  "name=\"\"gascomp\"\" version=\"\"$version.0\"\""; do
  grep -qF "$element" "$scratch/manifest" || fail "manifest: no $element"
done

finish "version $version and the manifest are in $(basename "$exe")"
