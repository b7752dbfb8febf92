#!/bin/sh
# The Debian package that `make package` left in the build directory,
# checked with lintian and against the sources: its name, fields, files and
# install paths; then unpacked into a scratch root, the packaged gascomp
# runs the bundled examples.
# Usage: tests/package_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source_dir=$2
fail() {
  echo "$*"
  exit 1
}
command -v lintian >/dev/null 2>&1 || fail "lintian is missing (tools/ensure_packages.sh lintian)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# lintian leaves caches in the temporary directory: keep them in the scratch one.
mkdir "$scratch/tmp"
TMPDIR="$scratch/tmp"
export TMPDIR
set -- "$build"/gascomp_*.deb
[ -f "$1" ] || fail "no gascomp_*.deb in $build (make package)"
[ "$#" -eq 1 ] || fail "more than one package in $build: $*"
deb=$1
echo "package: $deb"

# Any error or warning that has no override fails. (Shown overrides would
# count towards --fail-on, so they are listed by a second run.)
echo "lintian $(lintian --print-version):"
status=0
lintian --fail-on error,warning --display-info "$deb" > "$scratch/lintian" 2> "$scratch/lintian.err" ||
  status=$?
cat "$scratch/lintian"
grep -v '^running with root privileges' "$scratch/lintian.err" >&2 || true
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (exit status $status)"
[ -s "$scratch/lintian" ] || echo "no tags"
echo "overridden, with the reasons:"
lintian --show-overrides "$deb" 2> /dev/null | grep '^[NO]: ' || true

for field in Package Version Architecture Maintainer Description Section Priority; do
  value=$(dpkg-deb -f "$deb" "$field")
  [ -n "$value" ] || fail "missing $field"
done
[ "$(dpkg-deb -f "$deb" Priority)" = optional ] || fail "Priority is not optional"
# The file name dpkg-name would give it.
name=gascomp_$(dpkg-deb -f "$deb" Version)_$(dpkg-deb -f "$deb" Architecture).deb
[ "$(basename "$deb")" = "$name" ] || fail "the package is named $(basename "$deb"), not $name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture $(dpkg-deb -f "$deb" Architecture), not this machine's"
case $(dpkg-deb -f "$deb" Section) in
  science | math) ;;
  *) fail "Section is $(dpkg-deb -f "$deb" Section)" ;;
esac

# Owned by root, directories and the program 0755, every other file 0644.
dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print "not owned by root: " $6; bad = 1 }
  /^d/ && $1 != "drwxr-xr-x" { print "directory " $6 " is " $1; bad = 1 }
  /^-/ && $6 == "./usr/bin/gascomp" && $1 != "-rwxr-xr-x" { print $6 " is " $1; bad = 1 }
  /^-/ && $6 != "./usr/bin/gascomp" && $1 != "-rw-r--r--" { print $6 " is " $1; bad = 1 }
  END { exit bad }' || fail "wrong owner or permissions in the package"

# The install paths: the program, its man page and documents, the
# examples, and nothing else (the library is not in this package).
(cd "$source_dir" && find examples -type f) | sed 's|^|./usr/share/doc/gascomp/|' > "$scratch/expected"
printf './usr/%s\n' bin/gascomp share/man/man1/gascomp.1.gz share/doc/gascomp/README.md \
  share/doc/gascomp/copyright share/doc/gascomp/changelog.Debian.gz \
  share/lintian/overrides/gascomp >> "$scratch/expected"
LC_ALL=C sort -o "$scratch/expected" "$scratch/expected"
dpkg-deb -c "$deb" | awk '/^-/ { print $6 }' | LC_ALL=C sort > "$scratch/files"
diff "$scratch/expected" "$scratch/files" || fail "the package holds other files (< expected, > found)"

dpkg-deb -x "$deb" "$scratch/root"
doc=$scratch/root/usr/share/doc/gascomp

# The compressed documents hold exactly their sources.
gzip -dc "$scratch/root/usr/share/man/man1/gascomp.1.gz" | cmp - "$source_dir/docs/gascomp.1"
gzip -dc "$doc/changelog.Debian.gz" | cmp - "$source_dir/packaging/changelog.Debian"
for example in adiabatic polytropic; do
  cmp "$doc/examples/$example/DCOMP.DAT" "$source_dir/examples/$example/DCOMP.DAT"
done

# The package's version is the latest changelog entry's, for the project's version.
gzip -dc "$doc/changelog.Debian.gz" > "$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[ "$(dpkg-deb -f "$deb" Version)" = "$changelog_version" ] ||
  fail "package version $(dpkg-deb -f "$deb" Version), changelog $changelog_version"
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "${changelog_version%-*}" = "$project_version" ] ||
  fail "changelog version $changelog_version, project version $project_version"

# The copyright file: machine-readable, with LICENSE's notice and full text.
copyright=$doc/copyright
head -n 1 "$copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright: no machine-readable Format line"
grep -qx 'Upstream-Name: gascomp' "$copyright" || fail "copyright: no Upstream-Name"
grep -qx 'Files: \*' "$copyright" || fail "copyright: no Files: * paragraph"
holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "copyright: not \"Copyright: $holder\""
# The text continues the License field to the end: every line indented, a
# blank line written as " .".
sed -n '/^License: Expat$/,$p' "$copyright" | sed 1d > "$scratch/license-field"
[ -s "$scratch/license-field" ] || fail "copyright: no License: Expat field with its text"
! grep -qv '^ ' "$scratch/license-field" || fail "copyright: a license line that is not indented"
! grep -qx '[[:space:]]*' "$scratch/license-field" || fail "copyright: a blank license line"
sed 's/^ //; s/^\.$//' "$scratch/license-field" > "$scratch/license"
sed '1,/^Copyright (c) /d' "$source_dir/LICENSE" | sed '1{/^$/d;}' | cmp - "$scratch/license" ||
  fail "copyright: the Expat text differs from LICENSE"

# The packaged binary gives the built one's report and console bytes.
for example in adiabatic polytropic; do
  mkdir "$scratch/run-$example" "$scratch/expected-$example"
  cp "$doc/examples/$example/DCOMP.DAT" "$scratch/run-$example/"
  cp "$source_dir/examples/$example/DCOMP.DAT" "$scratch/expected-$example/"
  (cd "$scratch/run-$example" && "$scratch/root/usr/bin/gascomp" > console)
  (cd "$scratch/expected-$example" && "$build/app/gascomp" > console)
  cmp "$scratch/run-$example/RCOMP.RES" "$scratch/expected-$example/RCOMP.RES"
  cmp "$scratch/run-$example/console" "$scratch/expected-$example/console"
done
[ "$(wc -c < "$scratch/run-adiabatic/RCOMP.RES")" -eq 1644 ]
echo "packaged gascomp ran both examples correctly"

# Installed and removed by dpkg, as the README tells (dpkg -i, dpkg -r), in
# a root and package database of their own: the installed program runs, and
# the removal leaves no file behind.
installed=$scratch/installed
mkdir -p "$installed/var/lib/dpkg/updates" "$installed/var/lib/dpkg/info"
: > "$installed/var/lib/dpkg/status"
dpkg_here() {
  dpkg --root="$installed" --force-not-root --force-bad-path --force-depends --log=/dev/null "$@"
}
dpkg_here -i "$deb" > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg -i failed"; }
dpkg_here -s gascomp | grep -qx 'Status: install ok installed' || fail "dpkg -i: not installed"
"$installed/usr/bin/gascomp" --version | grep -qF "$project_version" ||
  fail "the installed gascomp is not version $project_version"
dpkg_here -r gascomp > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg -r failed"; }
left=$(find "$installed/usr" -type f 2>/dev/null || true)
[ -z "$left" ] || fail "dpkg -r left: $left"
echo "installed with dpkg -i and removed with dpkg -r"
