#!/usr/bin/env bash
# The last line of `make test`: how many tests ran, from the logs its phases
# left in the test build directory (ctest's unit.log and e2e.log, fuzz.log).
# Every phase has passed when this runs; a count it cannot read is an error.
set -euo pipefail
dir=${1:?usage: $0 TEST_BUILD_DIR}

# The N of ctest's "... tests failed out of N".
ctest_count() {
  local count
  count=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\).*/\1/p' "$dir/$1" | tail -n 1)
  [ -n "$count" ] || { echo "summary: no test count in $dir/$1" >&2; exit 1; }
  echo "$count"
}

unit=$(ctest_count unit.log)
e2e=$(ctest_count e2e.log)
fuzzed=$(grep -c ' executions per second$' "$dir/fuzz.log" || true)
total=$((unit + e2e + fuzzed))
if [ "$fuzzed" -gt 0 ]; then
  fuzz="$fuzzed fuzz targets"
else
  grep -q 'not run again' "$dir/fuzz.log" || { echo "summary: the fuzz pass reported nothing" >&2; exit 1; }
  fuzz="no fuzz target (unchanged since they passed)"
fi
echo "make test: $total tests ran, all passed: $unit unit and script tests, $e2e end-to-end tests, $fuzz"
