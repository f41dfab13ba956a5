"""Prints the duty roster page expected for a squadron file.

Usage: duty_roster_page.py SQUADRON_FILE|ZERO SQUADRON_NAME DATE [COUNT]
The page: heading and date, the serving slots 0 to COUNT - 1 (COUNT defaults
to the count at offset 2701), the other slots under "PERSONNEL S.O.L.", a
separator after every fifth slot, then empty lines up to 66 lines. Ranks and
statuses outside the tables print as "?". ZERO stands for a roster of all
zeros (none loaded yet).
"""
import sys

SHORT_RANK = ["LT", "CAPT", "MAJOR", "LTC", "COL"]
STATUS = ["ACTIVE", "FATIGUED", "INJURED", "KIA", "MIA", "POW", "COURT MARSHALLED"]
SEPARATOR = "------------+----------------+------+----+----+----+----+----------+-----"

path, squadron, date = sys.argv[1], sys.argv[2], sys.argv[3]
data = bytes(2800) if path == "ZERO" else open(path, 'rb').read()
count = int(sys.argv[4]) if len(sys.argv) > 4 else int.from_bytes(data[2701:2703], 'little', signed=True)
count = max(0, min(count, 30))


def text(field):
    return field.split(b'\0')[0].decode('latin-1')


def row(k):
    e = data[61 + 66 * k:61 + 66 * (k + 1)]
    rank = SHORT_RANK[e[1]] if e[1] < len(SHORT_RANK) else "?"
    status = STATUS[e[38]] if e[38] < len(STATUS) else "?"
    return "%-12.12s %-16.16s %-5.5s  %-3d  %-3d  %-3d  %-3d  %-9.9s %3d" % (
        text(e[2:18]), text(e[18:34]), rank, e[34], e[35], e[36], e[37], status, e[39])


lines = ["  Squadron Duty Roster for %s Squadron" % squadron, "     Accurate as of %s " % date, "",
         "NAME         CALLSIGN         RANK   A-A  A-G  FLY  FATG STATUS     #MSNS", SEPARATOR]


def rows(first, last):
    for k in range(first, last):
        lines.append(row(k))
        if k % 5 == 4:
            lines.append(SEPARATOR)


rows(0, count)
if count < 30:
    lines += ["", "                   PERSONNEL S.O.L."]
    rows(count, 30)
lines += [""] * (66 - len(lines))
sys.stdout.write("\n".join(lines) + "\n")
