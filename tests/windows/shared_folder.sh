#!/bin/sh
# The Windows build under Wine, sharing its folder: eight runs at once, and
# a run while another program holds RCOMP.RES open (as a virus scanner, the
# search indexer or an editor does). RCOMP.RES must always end up as the
# older file or one complete report, and no new file may be left behind.
# Usage: tests/windows/shared_folder.sh WINE_RUN GASCOMP_EXE FILE_HOLDER_EXE SOURCE_DIR
set -eu
wine_run=$1
exe=$2
holder=$3
source_dir=$4
. "$(dirname "$0")/harness.sh"
keep_wine_server "$wine_run"

older="an older report"
fresh() {  # dir: the case file and an older RCOMP.RES
  rm -rf "$1" && mkdir -p "$1"
  cp "$source_dir/examples/adiabatic/DCOMP.DAT" "$1/DCOMP.DAT"
  printf '%s' "$older" > "$1/RCOMP.RES"
}
no_new_file() {  # what dir
  if ls -A "$2" | grep -q '^\.RCOMP'; then fail "$1: a new file was left: $(ls -A "$2" | tr '\n' ' ')"; fi
}

# What a lone run shows and writes.
lone="$scratch/lone"
fresh "$lone"
(cd "$lone" && "$wine_run" "$exe" > out 2> err) || { echo "a lone run failed:"; cat "$lone/err"; exit 1; }

# Eight runs at once in one folder, twice: each ends 0 with the whole
# report on its console, and RCOMP.RES is the report.
dir="$scratch/shared"
for round in 1 2; do
  fresh "$dir"
  for i in 1 2 3 4 5 6 7 8; do
    (
      status=0
      (cd "$dir" && "$wine_run" "$exe" > "out$i" 2> "err$i") || status=$?
      echo "$status" > "$dir/status$i"
    ) &
  done
  wait
  ended=0
  for i in 1 2 3 4 5 6 7 8; do
    status=$(cat "$dir/status$i")
    [ "$status" = 0 ] && ended=$((ended + 1))
    [ "$status" = 0 ] || fail "eight at once, round $round, run $i: status $status: $(cat "$dir/err$i")"
    cmp -s "$lone/out" "$dir/out$i" || fail "eight at once, round $round, run $i: console differs"
  done
  echo "eight runs at once, round $round: $ended of 8 ended 0"
  cmp -s "$lone/RCOMP.RES" "$dir/RCOMP.RES" || fail "eight at once, round $round: RCOMP.RES"
  no_new_file "eight at once, round $round" "$dir"
done

# Starts the holder on $dir/RCOMP.RES (see file_holder.cpp) and waits until
# it has the file open.
hold() {  # pattern milliseconds
  : > "$scratch/held"
  (cd "$dir" && exec "$wine_run" "$holder" RCOMP.RES "$1" "$2" > "$scratch/held") &
  holder_pid=$!
  for _ in $(seq 600); do
    grep -q held "$scratch/held" && return 0
    kill -0 "$holder_pid" 2> /dev/null || break
    sleep 0.05
  done
  fail "the holder did not open RCOMP.RES"
}

# A holder that lets go half a second after the run has written its new
# file: the run waits for it and replaces RCOMP.RES.
fresh "$dir"
hold '.RCOMP.RES.*' 500
status=0
(cd "$dir" && "$wine_run" "$exe" > out 2> err) || status=$?
held=0
wait "$holder_pid" || held=$?
[ "$held" = 0 ] || fail "brief holder: it never saw the run's new file (status $held)"
[ "$status" = 0 ] || fail "brief holder: status $status: $(cat "$dir/err")"
cmp -s "$lone/RCOMP.RES" "$dir/RCOMP.RES" || fail "brief holder: RCOMP.RES is not the report"
no_new_file "brief holder" "$dir"

# A holder that keeps the file open until the run has ended. Wine replaces
# no file that another program has open, so the run gives up after its
# retries with the rename's error, and leaves the older file as it was.
fresh "$dir"
hold done 0
status=0
(cd "$dir" && "$wine_run" "$exe" > out 2> err) || status=$?
: > "$dir/done"
wait "$holder_pid" || fail "steady holder: status $?"
[ "$status" = 255 ] || fail "steady holder: status $status"
grep -q "^? operation: RENAME on connection 1" "$dir/err" || fail "steady holder: $(cat "$dir/err")"
[ "$(cat "$dir/RCOMP.RES")" = "$older" ] || fail "steady holder: RCOMP.RES changed"
no_new_file "steady holder" "$dir"

finish "runs sharing a folder: every one as a lone run"
