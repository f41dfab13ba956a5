#!/usr/bin/env bash
# A shared directory with the sticky bit (as /tmp) holding another user's
# writable squadron files: only a file's owner may rename over it there, so
# the save writes the regions in place, as in a directory it may not write
# in, and the files keep their owner. The program runs as the user nobody,
# which only root can arrange; the decision itself (a refused rename is
# followed by a write in place) has a unit test that any user runs.
source "$(dirname "$0")/lib.sh" "$@"
needs_root "the save in a sticky directory as another user"

make_squadron_dir
chmod 666 "$E2E_DIR"/* "$E2E_ORIGINAL"/*
chmod 1777 "$E2E_DIR"
chmod 755 "$E2E_TMP"
printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups %q "$@"\n' "$E2E_VORDALIN" >"$E2E_TMP/as-nobody"
chmod 755 "$E2E_TMP/as-nobody"
E2E_VORDALIN="$E2E_TMP/as-nobody"
start_program
choose_squadron 0
edit_roster_and_inventory
save_changes
screen_shows "ERROR" && fail "the save in a sticky directory reports an error"
quit_answering N
cmp -s "$E2E_ORIGINAL/squad0.sqm" "$E2E_DIR/squad0.sqm" && fail "squad0.sqm was not saved in a sticky directory"
cmp -s "$E2E_ORIGINAL/squad0.cmm" "$E2E_DIR/squad0.cmm" && fail "squad0.cmm was not saved in a sticky directory"
expect_only_save_regions_changed 0
[ "$(stat -c %U "$E2E_DIR/squad0.sqm")" = root ] || fail "squad0.sqm changed its owner"
chmod 755 "$E2E_DIR"

finish
