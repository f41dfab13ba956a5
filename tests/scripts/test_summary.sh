#!/usr/bin/env bash
# tests/summary.sh on logs of a real ctest run of a two-test project: with
# both tests passing it counts them with the fuzz targets and closes on the
# plain "N passed, 0 failed" line; with one test skipped it fails and names
# the test; without its logs it fails.
# Argument: the source directory.
source "$(dirname "$0")/lib.sh" "${1:-}" summary cmake ctest
SUMMARY="$SOURCE/tests/summary.sh"

# A project whose second test exits with $1 (77 is its skip code).
ctest_log() {
    local status=$1 log=$2 project="$WORK/project-$1"
    mkdir -p "$project"
    cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(summary_probe NONE)
enable_testing()
add_test(NAME first COMMAND true)
add_test(NAME second COMMAND sh -c "exit $status")
set_tests_properties(second PROPERTIES SKIP_RETURN_CODE 77)
CMAKE
    cmake -S "$project" -B "$project/build" >/dev/null || { fail "cannot configure the probe project"; return; }
    (cd "$project/build" && ctest -O "$log" >/dev/null 2>&1)
}

fuzz_log() {
    printf 'fuzzing in /somewhere\n'
    printf '  %-18s %9s runs in 5s, %7s executions per second\n' load 100 20 keys 50 10
}

# Case directory $1 with the logs of a unit pass and of an end-to-end pass
# whose second test exits with $2; runs the summary on it: sets out and status.
summarise() {
    dir="$WORK/$1"
    mkdir -p "$dir"
    ctest_log 0 "$dir/unit.log"
    ctest_log "$2" "$dir/e2e.log"
    fuzz_log >"$dir/fuzz.log"
    out=$(bash "$SUMMARY" "$dir" 2>&1)
    status=$?
}

echo "-- every test ran: counted, closing on the plain line"
summarise passed 0
[ "$status" = 0 ] || fail "all passed: status $status: $out"
grep -qx 'tests: 6 passed, 0 failed' <<<"$out" || fail "all passed: no closing line of 6 passed: $out"
grep -qF '2 unit and script tests, 2 end-to-end tests, 2 fuzz targets' <<<"$out" ||
    fail "all passed: counts not named: $out"

echo "-- a skipped end-to-end test: a failure that names it"
summarise skipped 77
[ "$status" != 0 ] || fail "skipped: passed: $out"
grep -q 'did not run' <<<"$out" || fail "skipped: not said: $out"
grep -q 'second' <<<"$out" || fail "skipped: the test is not named: $out"
grep -q 'passed, 0 failed' <<<"$out" && fail "skipped: printed a passing line: $out"

echo "-- no fuzz log: a failure"
rm "$WORK/passed/fuzz.log"
out=$(bash "$SUMMARY" "$WORK/passed" 2>&1)
[ $? != 0 ] || fail "no fuzz log: passed: $out"

script_test_result
