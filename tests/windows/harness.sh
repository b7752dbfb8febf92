# Sourced by the Windows test scripts: a scratch directory removed on exit,
# fail() counting failures, finish SUMMARY ending the script by them, and
# keep_wine_server WINE_RUN (one Wine server for all of a script's runs;
# one may already be running), stopped on exit.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
finish() {  # summary
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
  echo "$1"
}
keep_wine_server() {  # wine_run
  "$1" --keep-server 2>/dev/null || true
  trap "\"$1\" --stop-server; rm -rf \"$scratch\"" EXIT
}
