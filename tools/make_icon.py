#!/usr/bin/env python3
"""Writes res/Tovrel.ico: the application icon, 32x32 and 16x16, 16 colours.

The picture is drawn here from simple shapes (a house with a red roof, a window and a
door, a tree beside it, on grass under a blue sky), so the icon is reproducible:
running this again gives the same bytes.  Usage: python3 tools/make_icon.py [out.ico]
"""
import struct
import sys

# The standard 16-colour palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = None


def draw(size):
    """Returns size x size colour indexes (None = transparent), top row first."""
    s = size / 32.0
    px = [[CLEAR] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, c):  # inclusive, in 32-pixel units
        for y in range(int(y0 * s), int((y1 + 1) * s)):
            for x in range(int(x0 * s), int((x1 + 1) * s)):
                if 0 <= x < size and 0 <= y < size:
                    px[y][x] = c

    # sky disc behind everything
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5) / s - 16, (y + 0.5) / s - 15
            if dx * dx + dy * dy <= 15.5 * 15.5:
                px[y][x] = AQUA
    rect(1, 24, 30, 30, GREEN)       # grass
    rect(3, 25, 28, 26, LIME)
    # tree
    rect(23, 14, 25, 25, OLIVE)
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5) / s - 24, (y + 0.5) / s - 11
            if dx * dx + dy * dy <= 5.2 * 5.2:
                px[y][x] = GREEN
    # house body, roof, window, door
    rect(5, 15, 19, 25, WHITE)
    rect(5, 15, 5, 25, GREY)
    rect(19, 15, 19, 25, GREY)
    for row in range(8):             # roof: a triangle from y 7 to 14
        rect(12 - row - 1, 7 + row, 12 + row, 7 + row, RED if row < 7 else MAROON)
    rect(7, 17, 10, 20, BLUE)        # window
    rect(8, 17, 8, 20, WHITE)
    rect(13, 18, 16, 25, MAROON)     # door
    rect(15, 21, 15, 21, YELLOW)
    rect(1, 26, 30, 26, GREEN)
    return px


def image(size):
    px = draw(size)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for y in range(size - 1, -1, -1):  # bottom row first
        row = bytearray(xor_stride)
        mrow = bytearray(and_stride)
        for x in range(size):
            c = px[y][x]
            if c is None:
                mrow[x // 8] |= 0x80 >> (x % 8)
                c = BLACK
            row[x // 2] |= c << 4 if x % 2 == 0 else c
        xor += row
        mask += mrow
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    return header + pal + bytes(xor) + bytes(mask)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'res/Tovrel.ico'
    images = [image(32), image(16)]
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip((32, 16), images):
        data += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    data += b''.join(images)
    with open(out, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
