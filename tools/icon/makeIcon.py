#!/usr/bin/env python3
"""Draws Vantelo's icon and writes it as a Windows .ico file (standard library only).

    python3 tools/icon/makeIcon.py app/vantelo.ico [--png PREVIEW.png]
    python3 tools/icon/makeIcon.py --check app/vantelo.ico   (exit 1 when the file is not this drawing)

The picture is defined here as shapes, not taken from any image: a rounded teal square, a white scan
ring around a red centre dot, and four short ticks on the ring like a sight. Every size is rendered
from the shapes with 4 x 4 supersampling, so small sizes stay sharp instead of being scaled down from
a large bitmap. Sizes up to 64 pixels are stored as 32-bit bitmaps (with the AND mask older shells
read), 256 pixels as PNG. The output depends only on this script: the same bytes on every run.
"""
import math
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
SUPERSAMPLE = 4

# Colours as (red, green, blue).
TEAL_TOP = (24, 140, 150)
TEAL_BOTTOM = (10, 82, 96)
RING = (250, 250, 245)
DOT = (236, 78, 52)


def rounded_square(x, y, radius):
    """Whether the point (in the unit square) lies inside the rounded background square."""
    inset = 0.03
    lo, hi = inset + radius, 1 - inset - radius
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return dx * dx + dy * dy <= radius * radius and inset <= x <= 1 - inset and inset <= y <= 1 - inset


def shape_colour(x, y, size):
    """The colour and opacity of one sample point, the topmost shape first."""
    if not rounded_square(x, y, 0.18):
        return (0, 0, 0), 0.0
    cx, cy = x - 0.5, y - 0.5
    distance = math.hypot(cx, cy)
    # Small icons get thicker strokes, so that the ring does not dissolve at 16 pixels.
    stroke = 0.085 if size <= 24 else 0.065
    if distance <= (0.13 if size <= 24 else 0.11):
        return DOT, 1.0
    if abs(distance - 0.29) <= stroke / 2:
        return RING, 1.0
    tick_half = stroke / 2
    if (abs(cx) <= tick_half and 0.29 <= abs(cy) <= 0.42) or (abs(cy) <= tick_half and 0.29 <= abs(cx) <= 0.42):
        return RING, 1.0
    t = y
    colour = tuple(round(a + (b - a) * t) for a, b in zip(TEAL_TOP, TEAL_BOTTOM))
    return colour, 1.0


def render(size):
    """Rows of (red, green, blue, alpha), top row first."""
    rows = []
    samples = SUPERSAMPLE * SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            red = green = blue = alpha = 0.0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = (px + (sx + 0.5) / SUPERSAMPLE) / size
                    y = (py + (sy + 0.5) / SUPERSAMPLE) / size
                    (r, g, b), a = shape_colour(x, y, size)
                    red += r * a
                    green += g * a
                    blue += b * a
                    alpha += a
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                # Colours are averaged over the covered samples only (straight, not premultiplied, alpha).
                row.append((round(red / alpha), round(green / alpha), round(blue / alpha), round(255 * alpha / samples)))
        rows.append(row)
    return rows


def bitmap_entry(rows):
    """A 32-bit DIB as an icon stores it: the header (double height), the colours bottom up, the AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colours += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(colours) + bytes(mask)


def png(rows):
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def icon_file():
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(rows) if size >= 256 else bitmap_entry(rows)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], "rb") as existing:
            same = existing.read() == icon_file()
        print(f"{argv[2]}: {'the drawing' if same else 'differs from the drawing; run ' + argv[0] + ' ' + argv[2]}")
        return 0 if same else 1
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--png"):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(argv[1], "wb") as out:
        out.write(icon_file())
    if len(argv) == 4:
        with open(argv[3], "wb") as out:
            out.write(png(render(256)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
