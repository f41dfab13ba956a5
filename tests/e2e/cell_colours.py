"""Prints the colours of one cell of a tmux capture made with -e.

Usage: cell_colours.py ROW COLUMN [reverse] < capture
Prints "foreground background bold" in terminal colour numbers (0-15, or the
256-colour index, or RRGGBB for a 24-bit colour; "default" when nothing is
set), or with "reverse" 1 when the cell is in reverse video and 0 when not,
following the SGR escape
sequences up to the cell. tmux writes only the changes from one cell to the
next, and carries them over line ends, so every line before the row counts.
"""
import re
import sys

row, column = int(sys.argv[1]), int(sys.argv[2])
want_reverse = len(sys.argv) > 3 and sys.argv[3] == "reverse"
text = sys.stdin.read()

fg, bg, bold, reverse, line, col = "default", "default", 0, 0, 1, 0
for match in re.finditer(r"\x1b\[([0-9;:]*)m|\x1b[^A-Za-z]*[A-Za-z]|(.)", text, re.S):
    if match.group(2) is not None:
        if match.group(2) == "\n":
            line, col = line + 1, 0
            if line > row:
                break
            continue
        col += 1
        if line == row and col == column:
            break
        continue
    if match.group(1) is None:
        continue
    codes = [int(c) if c else 0 for c in re.split("[;:]", match.group(1))]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            fg, bg, bold, reverse = "default", "default", 0, 0
        elif c == 1:
            bold = 1
        elif c == 22:
            bold = 0
        elif c == 7:
            reverse = 1
        elif c == 27:
            reverse = 0
        elif 30 <= c <= 37:
            fg = c - 30
        elif 90 <= c <= 97:
            fg = c - 90 + 8
        elif c == 39:
            fg = "default"
        elif 40 <= c <= 47:
            bg = c - 40
        elif 100 <= c <= 107:
            bg = c - 100 + 8
        elif c == 49:
            bg = "default"
        elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            if c == 38:
                fg = codes[i + 2]
            else:
                bg = codes[i + 2]
            i += 2
        elif c in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
            colour = "%02X%02X%02X" % tuple(codes[i + 2:i + 5])
            if c == 38:
                fg = colour
            else:
                bg = colour
            i += 4
        i += 1
print(reverse if want_reverse else f"{fg} {bg} {bold}")
