#!/usr/bin/env bash
# make test-web: the browser page in Debian's headless Chromium, on demo
# squadrons, against the Linux build given the same keys.
#
#   tests/web/run_tests.sh PAGE_DIR VORDALIN MAKE_DEMO_SQUADRONS ARTEFACT_DIR
#
# The Linux build runs in tmux (the end-to-end helpers of tests/e2e/): a
# fatigue edit and save, and a printed duty roster. The page is served on
# 127.0.0.1 and browser_test.js drives it through the same steps, by the file
# input (the download path) and by a directory of the origin-private file
# system (the path that writes into the directory; its files named in upper
# case, as a DOS emulator leaves them), and compares. The
# screenshot of the roster browser is kept in ARTEFACT_DIR.
page_dir=$(realpath "${1:?usage: $0 PAGE_DIR VORDALIN MAKE_DEMO_SQUADRONS ARTEFACT_DIR}")
artefact_dir=$(realpath -m "${4:?usage: $0 PAGE_DIR VORDALIN MAKE_DEMO_SQUADRONS ARTEFACT_DIR}")
web_test_dir=$(cd "$(dirname "$0")" && pwd)
source "$web_test_dir/../e2e/lib.sh" "$2" "$3"
e2e_require node chromium

SLOT=3     # a serving pilot of the first squadron (squad0.sqm)
FATIGUE=7  # the FAT field

echo "-- the Linux build: the chooser and the main menu; a fatigue edit and save"
make_squadron_dir
cp -a "$E2E_ORIGINAL" "$E2E_TMP/demo"
mkdir -p "$E2E_TMP/demo-upper-case"
"$E2E_GENERATOR" --upper-case "$E2E_TMP/demo-upper-case" || abort "the generator failed"
start_program
wait_for_text "CHOOSE A SQUADRON TO LOAD:"
wait_for_highlight 11 20
screen_text >"$E2E_TMP/linux-chooser.txt"
send_keys Enter
wait_for_main_menu
screen_text >"$E2E_TMP/linux-main-menu.txt"
open_roster_browser
edit_roster_field $SLOT $FATIGUE 20
leave_roster_browser_for_main_menu
save_changes
quit_answering N
stop_session
cp -a "$E2E_DIR" "$E2E_TMP/linux-saved"
cmp -s "$E2E_DIR/squad0.sqm" "$E2E_ORIGINAL/squad0.sqm" && abort "the Linux build's save changed nothing"

echo "-- the Linux build: a printed duty roster"
make_squadron_dir
rm -f "$E2E_PRINTER"
start_program
choose_squadron 0
print_duty_roster_from_main_menu
quit_answering N
stop_session
[ -s "$E2E_PRINTER" ] || abort "the Linux build printed nothing"
cp "$E2E_PRINTER" "$E2E_TMP/linux-roster.txt"

echo "-- the page on 127.0.0.1"
server_log="$E2E_TMP/server.log"
python3 -u -m http.server --bind 127.0.0.1 --directory "$page_dir" 0 >"$server_log" 2>&1 &
server_pid=$!
stop_server() { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; }
trap 'stop_server; e2e_cleanup' EXIT
port=""
for _ in $(seq 200); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$server_log")
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$port" ] || abort "the web server did not start: $(cat "$server_log")"

mkdir -p "$artefact_dir"
NODE_PATH="$web_test_dir/node_modules" node "$web_test_dir/browser_test.js" \
    "http://127.0.0.1:$port/" "$E2E_TMP/demo" "$E2E_TMP/linux-saved" "$E2E_TMP/linux-roster.txt" \
    "$E2E_TMP/linux-chooser.txt" "$E2E_TMP/linux-main-menu.txt" "$E2E_TMP/demo-upper-case" "$E2E_TMP/downloads" "$artefact_dir" || fail "the browser checks failed"
finish
