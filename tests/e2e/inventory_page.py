"""Prints the inventory page expected for a campaign file.

Usage: inventory_page.py CAMPAIGN_FILE|ZERO SQUADRON_NAME DATE
The inventory is read from the block at 11668-11713 and 11716 of the file;
ZERO stands for an inventory of all zeros (none loaded yet). The page: the
heading, the aircraft, ordnance slots 0-11, chaff and flares, shells, fuel
and its aircraft equivalent, then empty lines up to 66 line feeds.
"""
import sys

NAMES = ["R-60 APHID", "R-73 ARCHER", "R-27R ALAMO", "AS-7 KERRY", "UNDEFINED", "UB-32-57",
         "FAB 250", "UNDEFINED", "UNDEFINED", "UNDEFINED", "RBK-500", "FAB 250HD"]

path, squadron, date = sys.argv[1:4]
block = bytes(11717) if path == "ZERO" else open(path, 'rb').read()


def value(offset, size, signed=False):
    return int.from_bytes(block[offset:offset + size], 'little', signed=signed)


fuel = value(11710, 4)
lines = ["     INVENTORY FOR %s SQUADRON %s" % (squadron, date), "",
         "# of MiG-29 Fulcrums: %d" % block[11716]]
lines += ["   %-11.11s: %d" % (NAMES[t], block[11672 + 2 * t]) for t in range(12)]
lines += ["", "CHAFF: %d     FLARES: %d " % (value(11706, 2), value(11704, 2)),
          "30mm GSh-301 AMMUNITION: %d" % value(11668, 4, True),
          "FUEL REMAINING: %d  (ABOUT %d Mig-29s)" % (value(11710, 4, True), (fuel // 7000) & 0xFFFF)]
lines += [""] * (66 - len(lines))
sys.stdout.write("\n".join(lines) + "\n")
