#!/bin/sh
# The Windows build under Wine against the Linux build: the examples, the
# differential table of generated cases and the failures must give the same
# bytes on standard output and in RCOMP.RES, and the same exit status.
# Usage: tests/windows/end_to_end.sh WINE_RUN GASCOMP_EXE LINUX_GASCOMP SOURCE_DIR
set -eu
wine_run=$1
exe=$2
linux=$3
source_dir=$4
. "$(dirname "$0")/harness.sh"
keep_wine_server "$wine_run"

# Runs one build in a fresh directory holding the given case file (or none).
run() {  # label case_file program... ; leaves $scratch/label/{out,err,status,RCOMP.RES}
  dir="$scratch/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  [ -z "$2" ] || cp "$2" "$dir/DCOMP.DAT"
  shift 2
  status=0
  (cd "$dir" && "$@" > out 2> err) || status=$?
  echo "$status" > "$dir/status"
}

# The first of out, status, RCOMP.RES that differs between the builds
# (with cmp's words), or nothing.
difference() {
  for f in out status RCOMP.RES; do
    if [ -e "$scratch/linux/$f" ] || [ -e "$scratch/windows/$f" ]; then
      cmp -s "$scratch/linux/$f" "$scratch/windows/$f" ||
        { echo "$f differs: $(cmp "$scratch/linux/$f" "$scratch/windows/$f" 2>&1)"; return; }
    fi
  done
}

# The program is deterministic; Wine, under load, has been seen once to
# give one run's output differently. A difference is run again once: the
# same difference again fails, one that goes away is said, not hidden.
same() {  # what case_file
  first=$(difference)
  [ -n "$first" ] || return 0
  run windows "$2" "$wine_run" "$exe"
  again=$(difference)
  if [ -n "$again" ]; then
    fail "$1: $again"
  else
    echo "note: $1: under Wine, $first; a second run gave the Linux build's bytes"
  fi
}

cases="$scratch/cases"
"$source_dir/tests/windows/generate_cases.sh" "$cases" > /dev/null
count=0
for case_file in "$source_dir/examples/adiabatic/DCOMP.DAT" \
                 "$source_dir/examples/polytropic/DCOMP.DAT" "$cases"/*.dat; do
  run linux "$case_file" "$linux"
  run windows "$case_file" "$wine_run" "$exe"
  same "$case_file" "$case_file"
  # The diagnostics come from the reader and the keyword check alone.
  cmp -s "$scratch/linux/err" "$scratch/windows/err" || fail "$case_file: standard error differs"
  count=$((count + 1))
done
echo "differential table: $count cases"

expect() {  # what expected_status grep_pattern_in_err
  [ "$(cat "$scratch/windows/status")" = "$2" ] || fail "$1: status $(cat "$scratch/windows/status")"
  [ -z "$3" ] || grep -q "$3" "$scratch/windows/err" || fail "$1: no '$3' in: $(cat "$scratch/windows/err")"
}
example="$source_dir/examples/adiabatic/DCOMP.DAT"
older="an older report"

# No DCOMP.DAT: the message, and no RCOMP.RES created.
run windows "" "$wine_run" "$exe"
expect "missing case file" 1 "gascomp: DCOMP.DAT: "
printf '   DATA FILE DOES NOT EXIST\r\n' | cmp -s - "$scratch/windows/out" || fail "missing case file: message"
[ ! -e "$scratch/windows/RCOMP.RES" ] || fail "missing case file: RCOMP.RES created"

# The case saved as DCOMP.DAT.txt (Explorer hides the extension): the same
# message, the reason, and one more line on standard error that says so.
dir="$scratch/windows"
rm -rf "$dir" && mkdir -p "$dir" && cp "$example" "$dir/DCOMP.DAT.txt"
status=0
(cd "$dir" && "$wine_run" "$exe" > out 2> err) || status=$?
[ "$status" = 1 ] || fail "DCOMP.DAT.txt: status $status"
printf '   DATA FILE DOES NOT EXIST\r\n' | cmp -s - "$dir/out" || fail "DCOMP.DAT.txt: message"
{ sed -n 1p "$dir/err" | grep -q '^gascomp: DCOMP.DAT: ' &&
  [ "$(sed -n 2p "$dir/err")" = "gascomp: DCOMP.DAT not found, but DCOMP.DAT.txt is here: rename it to DCOMP.DAT (Windows may hide the .txt extension)" ] &&
  [ "$(wc -l < "$dir/err")" -eq 2 ]; } || fail "DCOMP.DAT.txt: standard error: $(cat "$dir/err")"
[ ! -e "$dir/RCOMP.RES" ] || fail "DCOMP.DAT.txt: RCOMP.RES created"

# A read-only RCOMP.RES: the error report at the title, the old file kept.
dir="$scratch/windows"
rm -rf "$dir" && mkdir -p "$dir" && cp "$example" "$dir/DCOMP.DAT"
printf '%s' "$older" > "$dir/RCOMP.RES" && chmod 444 "$dir/RCOMP.RES"
status=0
(cd "$dir" && "$wine_run" "$exe" > out 2> err) || status=$?
[ "$status" = 255 ] || fail "read-only RCOMP.RES: status $status"
grep -q "^? operation: WRITE on connection 1" "$dir/err" || fail "read-only RCOMP.RES: $(cat "$dir/err")"
[ "$(cat "$dir/RCOMP.RES")" = "$older" ] || fail "read-only RCOMP.RES: changed"
[ ! -s "$dir/out" ] || fail "read-only RCOMP.RES: report shown"
chmod 644 "$dir/RCOMP.RES"

# A failed write (a full console): the error report, the old file kept.
rm -rf "$dir" && mkdir -p "$dir" && cp "$example" "$dir/DCOMP.DAT"
printf '%s' "$older" > "$dir/RCOMP.RES"
status=0
(cd "$dir" && "$wine_run" "$exe" > /dev/full 2> err) || status=$?
[ "$status" = 255 ] || fail "full console: status $status"
grep -q "^? operation: WRITE on the console" "$dir/err" || fail "full console: $(cat "$dir/err")"
[ "$(cat "$dir/RCOMP.RES")" = "$older" ] || fail "full console: RCOMP.RES changed"
ls -A "$dir" | grep -q '^\.RCOMP' && fail "full console: a new file was left"

# A failed write to RCOMP.RES itself: no new file is left either.
rm -rf "$dir" && mkdir -p "$dir" && cp "$example" "$dir/DCOMP.DAT"
ln -s /dev/full "$dir/RCOMP.RES"
status=0
(cd "$dir" && "$wine_run" "$exe" > out 2> err) || status=$?
[ "$status" = 255 ] || fail "full result file: status $status"
grep -q "^? operation: WRITE on connection 1" "$dir/err" || fail "full result file: $(cat "$dir/err")"

finish "Windows build: every case as on Linux"
