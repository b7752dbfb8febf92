#!/bin/sh
# The classic program compiled to WebAssembly (gascomp-node.js under node)
# against the native build: the examples, the differential table of
# generated cases and the file and console situations below must give the
# same bytes on standard output, standard error and in RCOMP.RES, the same
# exit status and the same directory afterwards.
# Usage: tests/web/node_differential.sh NODE_PROGRAM NATIVE_GASCOMP SOURCE_DIR
set -eu
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
program=$(absolute "$1")
native=$(absolute "$2")
source_dir=$(cd "$3" && pwd)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The directory of one build's run: made by the scenario's set-up, then run
# there with the scenario's redirections.
setup_none() { :; }
setup_case() { cp "$case_file" DCOMP.DAT; }
setup_older() {
  cp "$case_file" DCOMP.DAT && printf 'an older report' > RCOMP.RES && chmod 640 RCOMP.RES
}
setup_lower_case() { cp "$case_file" dcomp.dat; }
setup_case_directory() { mkdir DCOMP.DAT; }
setup_result_directory() { cp "$case_file" DCOMP.DAT && mkdir RCOMP.RES; }
setup_endless() { ln -s /dev/zero DCOMP.DAT; }
setup_full_result() { cp "$case_file" DCOMP.DAT && ln -s /dev/full RCOMP.RES; }
setup_linked_result() {
  cp "$case_file" DCOMP.DAT && mkdir reports && printf 'old' > reports/target &&
    ln -s reports/target RCOMP.RES
}
setup_utf16() { printf '\377\376A\000D\000I\000\n\000' > DCOMP.DAT; }
setup_unreadable() { cp "$case_file" DCOMP.DAT && chmod 000 DCOMP.DAT; }

run_plain() { "$@" > out 2> err; }
run_full_console() { "$@" > /dev/full 2> err; }

run() {  # label setup runner program...
  dir="$scratch/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  setup=$2
  runner=$3
  shift 3
  status=0
  (cd "$dir" && "$setup" && "$runner" "$@") || status=$?
  echo "$status" > "$dir/status"
}

# Every file the runs left, with its bytes and permissions; symbolic links
# as their target.
compare() {  # what
  a="$scratch/native"
  b="$scratch/node"
  (cd "$a" && ls -A | LC_ALL=C sort) > "$scratch/native.list"
  (cd "$b" && ls -A | LC_ALL=C sort) > "$scratch/node.list"
  if ! cmp -s "$scratch/native.list" "$scratch/node.list"; then
    fail "$1: the directories differ: $(tr '\n' ' ' < "$scratch/native.list")/ $(tr '\n' ' ' < "$scratch/node.list")"
    return
  fi
  while read -r name; do
    if [ -L "$a/$name" ]; then
      [ "$(readlink "$a/$name")" = "$(readlink "$b/$name")" ] || fail "$1: link $name differs"
    elif [ -f "$a/$name" ]; then
      cmp -s "$a/$name" "$b/$name" || fail "$1: $name differs"
      [ "$(stat -c %a "$a/$name")" = "$(stat -c %a "$b/$name")" ] ||
        fail "$1: the permissions of $name differ"
    fi
  done < "$scratch/native.list"
  if [ -d "$a/reports" ]; then
    cmp -s "$a/reports/target" "$b/reports/target" || fail "$1: the link's target differs"
  fi
}

scenario() {  # label setup runner
  run native "$2" "$3" "$native"
  run node "$2" "$3" node "$program"
  compare "$1"
}

cases="$scratch/cases"
"$source_dir/tests/windows/generate_cases.sh" "$cases" > /dev/null
count=0
for case_file in "$source_dir/examples/adiabatic/DCOMP.DAT" \
                 "$source_dir/examples/polytropic/DCOMP.DAT" "$cases"/*.dat; do
  scenario "$case_file" setup_case run_plain
  count=$((count + 1))
done
echo "differential table: $count cases"

case_file="$source_dir/examples/polytropic/DCOMP.DAT"
for situation in \
    "no DCOMP.DAT:setup_none:run_plain" \
    "only dcomp.dat:setup_lower_case:run_plain" \
    "DCOMP.DAT a directory:setup_case_directory:run_plain" \
    "DCOMP.DAT endless:setup_endless:run_plain" \
    "UTF-16 DCOMP.DAT:setup_utf16:run_plain" \
    "an older RCOMP.RES:setup_older:run_plain" \
    "RCOMP.RES a directory:setup_result_directory:run_plain" \
    "RCOMP.RES a link to /dev/full:setup_full_result:run_plain" \
    "RCOMP.RES a link to a file:setup_linked_result:run_plain" \
    "a full console:setup_older:run_full_console"; do
  label=${situation%%:*}
  rest=${situation#*:}
  scenario "$label" "${rest%%:*}" "${rest#*:}"
  count=$((count + 1))
done
# Permissions do not hold back root.
if [ "$(id -u)" -ne 0 ]; then
  scenario "unreadable DCOMP.DAT" setup_unreadable run_plain
fi
echo "with the file and console situations: $count runs"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "gascomp-node.js: every run as the native program's"
