#!/usr/bin/env bash
# The last lines of `make test`: how many tests ran, from the logs its phases
# left in the test build directory (ctest's unit.log and e2e.log, fuzz.log).
# Every phase has passed when this runs; a count it cannot read, or a test
# that ctest reports as skipped or not run, is an error: no test passes by not
# running. The closing line is the plain "N passed, N failed".
set -euo pipefail
dir=${1:?usage: $0 TEST_BUILD_DIR}

# The N of ctest's "... tests failed out of N", after making sure every test ran.
ctest_count() {
  local log="$dir/$1" count
  [ -f "$log" ] || { echo "summary: no $log" >&2; exit 1; }
  if grep -q -e 'tests did not run' -e '\*\*\*Skipped' -e '\*\*\*Not Run' "$log"; then
    echo "summary: tests in $1 did not run:" >&2
    grep -e '\*\*\*Skipped' -e '\*\*\*Not Run' "$log" >&2 || true
    exit 1
  fi
  count=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
  [ -n "$count" ] || { echo "summary: no test count in $log" >&2; exit 1; }
  echo "$count"
}

unit=$(ctest_count unit.log)
e2e=$(ctest_count e2e.log)
[ -f "$dir/fuzz.log" ] || { echo "summary: no $dir/fuzz.log" >&2; exit 1; }
fuzzed=$(grep -c ' executions per second$' "$dir/fuzz.log" || true)
if [ "$fuzzed" -gt 0 ]; then
  fuzz="$fuzzed fuzz targets"
else
  grep -q 'not run again' "$dir/fuzz.log" || { echo "summary: the fuzz pass reported nothing" >&2; exit 1; }
  fuzz="no fuzz target (unchanged since they passed)"
fi
echo "make test: $unit unit and script tests, $e2e end-to-end tests, $fuzz"
echo "tests: $((unit + e2e + fuzzed)) passed, 0 failed"
