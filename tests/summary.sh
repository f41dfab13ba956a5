#!/usr/bin/env bash
# The last lines of `make test`: how many tests ran, from the logs its phases
# left in the test build directory (ctest's unit.log and e2e.log, fuzz.log).
# Every phase has passed when this runs; a count it cannot read, or a test
# that ctest reports as skipped or not run, is an error: no test passes by not
# running. The one exception is a test labelled needs-root (tests/needs_root.sh)
# skipped for a user who is not root: it is named as not run, because it
# needs root, and never counted as passed. The closing line is the plain
# "N passed, N failed", with ", N not run (need root)" when some were not.
set -euo pipefail
dir=${1:?usage: $0 TEST_BUILD_DIR}

# The tests of the build directory that need root.
mapfile -t needing_root < <(cd "$dir" && ctest -N -L needs-root | sed -n 's/^ *Test *#[0-9]*: //p')
labelled_needs_root() { printf '%s\n' "${needing_root[@]}" | grep -qxF -- "$1"; }
as_root=no
[ "$(id -u)" = 0 ] && as_root=yes

not_run=()
# Sets the variable named $2 to the number of tests of log $1 that passed,
# after making sure every other one was skipped only for want of root.
count_passed() {
  local log="$dir/$1" total name skipped=0 refused=()
  [ -f "$log" ] || { echo "summary: no $log" >&2; exit 1; }
  if grep -q '\*\*\*Not Run' "$log"; then
    echo "summary: tests in $1 did not run:" >&2
    grep '\*\*\*Not Run' "$log" >&2
    exit 1
  fi
  while read -r name; do
    skipped=$((skipped + 1))
    if [ "$as_root" = no ] && labelled_needs_root "$name"; then not_run+=("$name"); else refused+=("$name"); fi
  done < <(sed -n 's/.* Test *#[0-9]*: \([^ ]*\) .*\*\*\*Skipped.*/\1/p' "$log")
  if [ ${#refused[@]} -gt 0 ]; then
    echo "summary: tests in $1 did not run: ${refused[*]}" >&2
    exit 1
  fi
  total=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
  [ -n "$total" ] || { echo "summary: no test count in $log" >&2; exit 1; }
  printf -v "$2" '%s' $((total - skipped))
}

count_passed unit.log unit
count_passed e2e.log e2e
[ -f "$dir/fuzz.log" ] || { echo "summary: no $dir/fuzz.log" >&2; exit 1; }
fuzzed=$(grep -c ' executions per second$' "$dir/fuzz.log" || true)
if [ "$fuzzed" -gt 0 ]; then
  fuzz="$fuzzed fuzz targets"
else
  grep -q 'not run again' "$dir/fuzz.log" || { echo "summary: the fuzz pass reported nothing" >&2; exit 1; }
  fuzz="no fuzz target (unchanged since they passed)"
fi
echo "make test: $unit unit and script tests, $e2e end-to-end tests, $fuzz"
for name in "${not_run[@]}"; do echo "not run: $name needs root (make test as root runs it)"; done
if [ ${#not_run[@]} -eq 0 ]; then
  echo "tests: $((unit + e2e + fuzzed)) passed, 0 failed"
else
  echo "tests: $((unit + e2e + fuzzed)) passed, 0 failed, ${#not_run[@]} not run (need root)"
fi
