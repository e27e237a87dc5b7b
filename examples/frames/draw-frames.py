#!/usr/bin/env python3
"""Draws the frames of a short demo movie for the movie maker: the thermostat's dial, its
needle sweeping from cold to warm while a bar below fills, as numbered 24-bit Windows
bitmaps dial_0000.bmp, dial_0001.bmp, ... in the folder given.

    python3 examples/frames/draw-frames.py OUT_FOLDER [FRAMES [WIDTH HEIGHT]]

It uses only the standard library and writes the same bytes every time.
"""

import math
import os
import struct
import sys


def bitmap(width, height, pixels):
    """An uncompressed, bottom-up 24-bit bitmap of rows of (red, green, blue) pixels."""
    row_bytes = (width * 3 + 3) // 4 * 4
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for red, green, blue in row:
            line += bytes((blue, green, red))
        body += line + bytes(row_bytes - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


def frame(number, count, width, height):
    """The dial with the needle at `number` of `count` steps from cold to warm."""
    share = number / max(count - 1, 1)
    centre_x, centre_y = width / 2, height * 0.55
    radius = min(width, height) * 0.4
    angle = math.pi * (1.0 - share)  # from the left (cold) over the top to the right
    needle = (math.cos(angle), -math.sin(angle))
    warm = (int(40 + 200 * share), 64, int(220 - 180 * share))
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            dx, dy = x - centre_x, y - centre_y
            distance = math.hypot(dx, dy)
            colour = (248, 248, 240)
            if abs(distance - radius) < 2.5 and dy <= 0:
                colour = (60, 60, 60)  # the scale
            along = dx * needle[0] + dy * needle[1]
            across = abs(dx * needle[1] - dy * needle[0])
            if 0 <= along <= radius * 0.9 and across < 2.0:
                colour = warm  # the needle
            if distance < radius * 0.08:
                colour = (30, 30, 30)  # the hub
            bar_top = height * 0.8
            if bar_top <= y < bar_top + height * 0.08 and width * 0.1 <= x < width * 0.9:
                filled = x < width * 0.1 + width * 0.8 * share
                colour = warm if filled else (210, 210, 210)
            row.append(colour)
        pixels.append(row)
    return bitmap(width, height, pixels)


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 48
    width = int(sys.argv[3]) if len(sys.argv) > 3 else 160
    height = int(sys.argv[4]) if len(sys.argv) > 4 else 120
    os.makedirs(folder, exist_ok=True)
    for number in range(count):
        with open(os.path.join(folder, "dial_%04d.bmp" % number), "wb") as out:
            out.write(frame(number, count, width, height))


if __name__ == "__main__":
    main()
