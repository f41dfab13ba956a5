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

# Every tool that could install or remove a package, or run one as root. A
# test that may reach the install path puts a stand-in for each first on its
# PATH (sudo's secure path would skip a stand-in apt-get behind a real sudo,
# so sudo is a stand-in too).
PACKAGE_TOOLS=(sudo su doas pkexec apt-get apt apt-cache aptitude dpkg dpkg-query
    yum dnf rpm pacman zypper apk snap flatpak)

# Directory $1 filled with stand-ins for the package tools that only say they
# were called and fail.
refusing_package_tools() {
    local name
    mkdir -p "$1"
    for name in "${PACKAGE_TOOLS[@]}"; do
        printf '#!/bin/sh\necho "stand-in %s called: $*" >&2\nexit 1\n' "$name" >"$1/$name"
        chmod +x "$1/$name"
    done
}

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
