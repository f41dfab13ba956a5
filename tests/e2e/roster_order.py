"""Checks the order of the serving slots of a saved squadron file.

Usage: roster_order.py SQUADRON_FILE COUNT KEY
KEY is alphabet, fatigue, missions, kills or skills. Slots 0 to COUNT - 1 must
run from the highest rank down, and within one rank by the key: names A to Z
(byte order), the other quantities highest first. Prints one line per pair of
neighbouring slots out of order; prints nothing when the order holds.
"""
import sys

ROSTER, ENTRY = 61, 66

path, count, key = sys.argv[1], int(sys.argv[2]), sys.argv[3]
data = open(path, 'rb').read()
entries = [data[ROSTER + ENTRY * k:ROSTER + ENTRY * (k + 1)] for k in range(30)]


def name(e):
    return e[2:18].split(b'\0')[0]


QUANTITY = {
    'fatigue': lambda e: e[37],
    'missions': lambda e: e[39],
    'kills': lambda e: 3 * sum(e[40:46]) + sum(e[59:63]),
    'skills': lambda e: e[34] + e[35] + e[36],
}

for k in range(count - 1):
    first, second = entries[k], entries[k + 1]
    if first[1] != second[1]:
        if first[1] < second[1]:
            print(f"slots {k} and {k + 1}: rank {first[1]} before rank {second[1]}")
        continue
    if key == 'alphabet':
        if name(first) > name(second):
            print(f"slots {k} and {k + 1}: {name(first)} before {name(second)}")
    elif QUANTITY[key](first) < QUANTITY[key](second):
        print(f"slots {k} and {k + 1}: {key} {QUANTITY[key](first)} before {QUANTITY[key](second)}")
