# A test that truly needs root, run by an ordinary user, says so in one line
# and ends with status 77, which ctest counts as skipped: the script carries
# the label needs-root (tests/CMakeLists.txt gives it to every test script
# that calls needs_root), and make test's summary names it as not run.
needs_root() {
    [ "$(id -u)" = 0 ] && return
    echo "not run: $* needs root"
    exit 77
}
