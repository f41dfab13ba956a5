# What the script tests share. A test starts with
#     source "$(dirname "$0")/lib.sh" "$@" NAME TOOL ...
# where "$@" is the source directory, as ctest passes it, NAME names the
# test's working directory and the TOOLs are what it needs: a missing one
# fails the test with its name. It sets SOURCE and WORK (removed at the end),
# and ends with script_test_result.
set -u
[ -d "${1:-}" ] || { echo "usage: $0 <source directory>" >&2; exit 2; }
SOURCE=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vordalin-$2-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
for tool in "${@:3}"; do
    command -v "$tool" >/dev/null || { echo "FAIL: this test needs $tool on the PATH" >&2; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/../needs_root.sh"

fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

script_test_result() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed" >&2
        exit 1
    fi
    echo PASS
}
