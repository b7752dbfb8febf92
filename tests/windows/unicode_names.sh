#!/bin/sh
# File and folder names outside any one ANSI code page (Chinese, Greek, and
# a character beyond the Basic Multilingual Plane, a UTF-16 surrogate pair)
# through the Windows build under Wine: as arguments, as case files read,
# as output files and charts written and as the folder of a classic run.
# Each run must give the Linux build's bytes on standard output, in the
# files it writes, and its exit status.
# Usage: tests/windows/unicode_names.sh WINE_RUN GASCOMP_EXE LINUX_GASCOMP SOURCE_DIR
set -eu
wine_run=$1
exe=$2
linux=$3
source_dir=$4
. "$(dirname "$0")/harness.sh"
keep_wine_server "$wine_run"

chinese=压缩机.dat
greek=Συμπιεστής-🚀.dat
folder=案例-Φάκελος

# Lays out the same folder for each build: the two case files (the second
# one with a finding for `check`) and an empty subfolder.
lay_out() {  # dir
  rm -rf "$1" && mkdir -p "$1/$folder"
  cp "$source_dir/examples/adiabatic/DCOMP.DAT" "$1/$chinese"
  printf 'POLYTROPIC\n25000.0 14.7 58.8\n60.0 1.3 16.04\n0.998 0.985 76\n' > "$1/$greek"
  cp "$source_dir/examples/polytropic/DCOMP.DAT" "$1/$folder/DCOMP.DAT"
}

# One command through both builds, each in its own fresh folder; `in` is a
# subfolder to run in (or "."). Leaves out, err, status and written files
# under $scratch/linux and $scratch/windows.
both() {  # what in arguments...
  what=$1
  in=$2
  shift 2
  for build in linux windows; do
    lay_out "$scratch/$build"
    status=0
    if [ "$build" = linux ]; then
      (cd "$scratch/$build/$in" && "$linux" "$@" > "$scratch/$build.out" 2> "$scratch/$build.err") ||
        status=$?
    else
      (cd "$scratch/$build/$in" && "$wine_run" "$exe" "$@" > "$scratch/$build.out" \
        2> "$scratch/$build.err") || status=$?
    fi
    echo "$status" > "$scratch/$build.status"
  done
  for f in out status; do
    cmp -s "$scratch/linux.$f" "$scratch/windows.$f" || fail "$what: $f differs"
  done
  if [ -s "$scratch/windows.err" ] && [ "$(cat "$scratch/windows.status")" = 0 ]; then
    fail "$what: $(cat "$scratch/windows.err")"
  fi
}

same_file() {  # what path (relative to each build's folder)
  if [ ! -f "$scratch/windows/$2" ]; then
    fail "$1: $2 not written"
  elif ! cmp -s "$scratch/linux/$2" "$scratch/windows/$2"; then
    fail "$1: $2 differs"
  fi
}

both "report of $chinese" . "$chinese"
grep -q 'ADIABATIC' "$scratch/windows.out" || fail "report of $chinese: no report"

both "table of both" . --format csv "$chinese" "$greek"
grep -q "^$greek,polytropic,completed," "$scratch/windows.out" ||
  fail "table of both: the file column does not hold $greek"

both "check $greek" . check "$greek"
[ "$(cat "$scratch/windows.status")" = 1 ] || fail "check $greek: status $(cat "$scratch/windows.status")"
grep -q "^$greek: E = 76 is above 1" "$scratch/windows.out" || fail "check $greek: no finding"

both "table into $folder" . --format json -o "$folder/结果-📈.json" "$chinese" "$greek"
same_file "table into $folder" "$folder/结果-📈.json"

both "sweep of $greek" . sweep "$greek" --vary P2=20:200:30 -o "$folder/扫描.csv" \
  --plot "$folder/图表-Διάγραμμα.svg"
same_file "sweep of $greek" "$folder/扫描.csv"
same_file "sweep of $greek" "$folder/图表-Διάγραμμα.svg"

# An output that is one of the case files under another spelling is refused.
both "output over $chinese" . -o "./$chinese" "$chinese"
[ "$(cat "$scratch/windows.status")" = 2 ] || fail "output over $chinese: status $(cat "$scratch/windows.status")"
cmp -s "$source_dir/examples/adiabatic/DCOMP.DAT" "$scratch/windows/$chinese" ||
  fail "output over $chinese: the case file was replaced"

# The classic run in a folder of such a name: the new RCOMP.RES is made
# and renamed there.
both "classic run in $folder" "$folder"
same_file "classic run in $folder" "$folder/RCOMP.RES"

# A case file that is not there: the message, and the name in the diagnostic.
both "missing 不存在.dat" . 不存在.dat
[ "$(cat "$scratch/windows.status")" = 1 ] || fail "missing: status $(cat "$scratch/windows.status")"
grep -q '^gascomp: 不存在.dat: ' "$scratch/windows.err" ||
  fail "missing: the name is not in: $(cat "$scratch/windows.err")"

finish "names outside the ANSI code page: read, written and shown as on Linux"
