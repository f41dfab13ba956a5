"""Reads a screenshot of an xterm window (xwd's format) as the cells of the
terminal it shows, and writes it as PNG; python3 alone, no image library.

Usage: xterm_screen.py SHOT ROWS COMMAND...
  cell ROW COLUMN     prints "BACKGROUND TEXT" of the cell (from 1), as RRGGBB:
                      the commonest colour of its pixels and the next (text "-"
                      when the cell shows one colour only)
  text-cells ROW      prints how many cells of the row show text
  png FILE            writes the terminal's text area (and its border) as PNG

The text area is the window less xterm's internal border (2 pixels) on each
side, 80 columns by ROWS rows of equal cells.
"""
import struct
import sys
import zlib
from collections import Counter

BORDER = 2
COLUMNS = 80


class Shot:
    def __init__(self, path, rows):
        data = open(path, "rb").read()
        header = struct.unpack(">25I", data[:100])
        header_size, width, height = header[0], header[4], header[5]
        bits_per_pixel, bytes_per_line, byte_order = header[11], header[12], header[7]
        colours, window_width, window_height, frame = header[19], header[20], header[21], header[24]
        if bits_per_pixel != 32:
            sys.exit("xterm_screen.py: only 32-bit pixels are read, not %d" % bits_per_pixel)
        self.pixels = data[header_size + 12 * colours:]
        self.width, self.height, self.line = width, height, bytes_per_line
        self.little_endian = byte_order == 0
        # The pixmap holds the window's frame around the window itself.
        self.left = frame + BORDER
        self.top = frame + BORDER
        self.cell_width = (window_width - 2 * BORDER) // COLUMNS
        self.cell_height = (window_height - 2 * BORDER) // rows
        self.frame = frame
        self.window_width, self.window_height = window_width, window_height

    def pixel(self, x, y):
        at = y * self.line + 4 * x
        b0, b1, b2, b3 = self.pixels[at:at + 4]
        return (b2, b1, b0) if self.little_endian else (b1, b2, b3)

    def cell(self, row, column):
        x0 = self.left + (column - 1) * self.cell_width
        y0 = self.top + (row - 1) * self.cell_height
        counts = Counter(self.pixel(x, y) for y in range(y0, y0 + self.cell_height)
                         for x in range(x0, x0 + self.cell_width))
        common = counts.most_common(2)
        background = "%02X%02X%02X" % common[0][0]
        text = "%02X%02X%02X" % common[1][0] if len(common) > 1 else "-"
        return background, text

    def png(self, path):
        x0, y0 = self.frame, self.frame
        lines = []
        for y in range(y0, y0 + self.window_height):
            lines.append(b"\0" + b"".join(bytes(self.pixel(x, y)) for x in range(x0, x0 + self.window_width)))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        image = (b"\x89PNG\r\n\x1a\n" +
                 chunk(b"IHDR", struct.pack(">IIBBBBB", self.window_width, self.window_height, 8, 2, 0, 0, 0)) +
                 chunk(b"IDAT", zlib.compress(b"".join(lines), 9)) + chunk(b"IEND", b""))
        open(path, "wb").write(image)


def main():
    shot = Shot(sys.argv[1], int(sys.argv[2]))
    command = sys.argv[3]
    if command == "cell":
        print(*shot.cell(int(sys.argv[4]), int(sys.argv[5])))
    elif command == "text-cells":
        row = int(sys.argv[4])
        print(sum(1 for column in range(1, COLUMNS + 1) if shot.cell(row, column)[1] != "-"))
    elif command == "png":
        shot.png(sys.argv[4])
    else:
        sys.exit("xterm_screen.py: unknown command " + command)


main()
