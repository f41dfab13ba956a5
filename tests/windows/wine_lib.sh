# Shared helpers of the end-to-end checks of vordalin.exe under Wine. A check
# starts with
#     source "$(dirname "$0")/wine_lib.sh" "$@"
# where "$@" is <vordalin under Wine> <make_demo_squadrons> <linux vordalin>,
# as run_tests.sh passes them; the first is one executable that runs
# vordalin.exe under Wine with its arguments. Everything of tests/e2e/lib.sh
# then works on the Windows program; E2E_LINUX_VORDALIN is the Linux build,
# for checks that compare the two.
#
# Wine's console drawing in a terminal draws light grey text with the
# terminal's default background, so colours are checked only on cells whose
# text is not light grey.

E2E_LINUX_VORDALIN=$(realpath "${3:?usage: $0 <vordalin under Wine> <make_demo_squadrons> <linux vordalin>}")
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$1" "$2"
E2E_WINDOWS_VORDALIN=$E2E_VORDALIN

# Runs the rest of a flow with the Linux build, or again with the Windows one.
use_linux_build() { E2E_VORDALIN=$E2E_LINUX_VORDALIN; }
use_windows_build() { E2E_VORDALIN=$E2E_WINDOWS_VORDALIN; }

# Waits until the program has ended and checks its exit status ($1).
expect_program_ended_with() {
    local want=$1 tries=200 status
    while ((tries-- > 0)); do
        if program_ended; then
            status=$(cat "$E2E_STATUS_FILE")
            [ "$status" = "$want" ] || fail "the program exited with status $status, expected $want"
            return 0
        fi
        sleep 0.05
    done
    abort "the program is still running"
}

# Whether the text left in the terminal after the program ended holds $1,
# waiting for it up to $2 seconds (5).
# Wine's console in a terminal does not draw the user's screen again when the
# program's screen is given back: what the program leaves goes on from
# wherever Wine's drawing left the terminal's cursor, and may run over the
# end of a row. So the rows, each its full 80 columns, are looked at as one
# text.
expect_left_in_terminal() {
    local tries=$((${2:-5} * 20))
    while ((tries-- > 0)); do
        e2e_tmux capture-pane -p -N -t "$E2E_SESSION" | tr -d '\n' | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "the terminal was not left showing '$1'"
}
