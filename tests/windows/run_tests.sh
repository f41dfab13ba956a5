#!/usr/bin/env bash
# `make test-windows`, after the builds: the Windows unit tests under Wine
# through ctest, then the end-to-end checks of vordalin.exe under Wine in tmux.
#
#   run_tests.sh <windows test build dir> <jobs> <vordalin.exe> <linux vordalin> <make_demo_squadrons>
#
# Wine runs in a prefix and a temporary directory of this run's own, under
# the test build dir. Its server is started once before the tests (each
# program started under Wine then takes a fraction of a second, and no helper
# process of Wine's outlives a test holding ctest's pipes) and stopped after.
set -euo pipefail

build_dir=$(realpath "${1:?usage: $0 <build dir> <jobs> <vordalin.exe> <linux vordalin> <generator>}")
jobs=${2:?}
exe=$(realpath "${3:?}")
linux_vordalin=$(realpath "${4:?}")
generator=$(realpath "${5:?}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

run_dir="$build_dir/wine-run"
rm -rf "$run_dir"
mkdir -p "$run_dir/prefix" "$run_dir/tmp"
mkdir -m 700 "$run_dir/runtime"
# Wine itself never sees TMPDIR (Wine 10's server aborts when it is set); the
# end-to-end checks keep their temporary files in $tests_tmp. Wine 10 looks
# for a Wayland display in XDG_RUNTIME_DIR and, without that variable,
# writes an error line into the terminal the program draws on: it gets a
# directory of this run's own, where it finds no display and says nothing.
tests_tmp="$run_dir/tmp"
unset TMPDIR
export WINEPREFIX="$run_dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" XDG_RUNTIME_DIR="$run_dir/runtime"
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT

echo "-- starting the Wine server in $WINEPREFIX"
wineserver -p
# The first start makes the prefix and says much about it; kept for a failure.
if ! wine cmd /c exit >"$run_dir/prefix.log" 2>&1; then
    cat "$run_dir/prefix.log" >&2
    exit 1
fi

echo "-- unit tests under Wine"
failed=()
# Wine now and then fails to start a test process at all (the test "fails" at
# once, with no output); such a test gets one more start. A test that fails
# when it runs fails again and stays failed.
(cd "$build_dir" && ctest --no-tests=error --output-on-failure --repeat until-pass:2 -j "$jobs") ||
    failed+=("unit tests")

# The program under Wine, as the end-to-end helpers start a program: one
# executable path that takes the program's arguments. On a terminal Wine runs
# as a job of its own (set -m), so that Ctrl-C reaches only Wine, which hands
# it to the program as the console's Ctrl-C, and not the helpers' shell around it.
wrapper="$run_dir/vordalin-under-wine"
cat >"$wrapper" <<WRAPPER
#!/bin/bash
unset TMPDIR
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all LANG=C.UTF-8 XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR'
# Wine counts a program started from a terminal as alone on its console, as
# a double-clicked one is: no wait at the end unless a check asks for it with
# VORDALIN_PAUSE_AT_END=1.
export VORDALIN_PAUSE_AT_END=\${VORDALIN_PAUSE_AT_END:-0}
[ -t 0 ] && set -m
wine '$exe' "\$@"
WRAPPER
chmod +x "$wrapper"

echo "-- end-to-end checks of vordalin.exe under Wine"
# The checks' own Windows helpers, built beside the unit tests.
export E2E_WINDOWS_HELPERS="$build_dir/tests/windows"
scripts=("$here"/e2e_*.sh)
for script in "$here"/e2e_*.sh; do
    name=$(basename "$script" .sh)
    echo "--- $name"
    if TMPDIR="$tests_tmp" bash "$script" "$wrapper" "$generator" "$linux_vordalin"; then
        echo "--- $name passed"
    else
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed under Wine: ${failed[*]}" >&2
    exit 1
fi
unit_count=$(cd "$build_dir" && ctest -N | sed -n 's/^Total Tests: //p')
echo "make test-windows: $unit_count unit tests and ${#scripts[@]} end-to-end checks passed under Wine"
