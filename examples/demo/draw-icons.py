#!/usr/bin/env python3
"""Draws the icons of the demo thermostat into the folder of this script.

Each icon is a small picture in text, one character per pixel, written either as an
uncompressed 24-bit Windows bitmap (opaque, on the LCD's white) or as a PNG image with an
alpha channel, for the round icons whose corners must let the screen show through. The
icon library im_icons.dat beside the pictures names every file written here.

Run it from anywhere with Python 3; it uses only the standard library and writes the same
bytes every time.
"""

import os
import struct
import zlib

# Colours as (red, green, blue, alpha). A blank is transparent in a PNG image; a bitmap
# has no transparency, so it paints blanks white like the rest of the screen.
PALETTE = {
    " ": (255, 255, 255, 0),
    ".": (255, 255, 255, 255),
    "#": (0, 0, 0, 255),
    "+": (128, 128, 128, 255),
    "-": (192, 192, 192, 255),
    "r": (200, 32, 16, 255),
    "o": (240, 128, 32, 255),
    "y": (248, 224, 64, 255),
    "e": (200, 32, 16, 128),  # the faint rim of the flame
}

ICONS = {
    # The boiler is heating: a flame in the status bar.
    "flame.png": [
        "   e   ",
        "   r   ",
        "   rr  ",
        "  rrre ",
        " rrorr ",
        "erooorr",
        "rrooyor",
        "rooyyor",
        " rrrrr ",
    ],
    # Charge left in the batteries of the wireless model.
    "battery.bmp": [
        "############.",
        "#..........#.",
        "#.###.###..##",
        "#.###.###..##",
        "#.###.###..##",
        "#..........#.",
        "############.",
    ],
    # The mains-powered model shows a plug where the others show the battery.
    "plug.bmp": [
        "....#####..",
        "######...#.",
        "....#....#.",
        "....#....##",
        "....#....#.",
        "######...#.",
        "....#####..",
    ],
    # Strength of the radio link to the boiler: three bars of four.
    "signal.bmp": [
        ".........--",
        ".........--",
        "......##.--",
        "......##.--",
        "...##.##.--",
        "##.##.##.--",
        "##.##.##.--",
    ],
    # The heating schedule.
    "clock.png": [
        "    #####    ",
        "  ##.....##  ",
        " #....#....# ",
        " #....#....# ",
        "#.....#.....#",
        "#.....#.....#",
        "#.....####..#",
        "#...........#",
        "#...........#",
        " #.........# ",
        " #.........# ",
        "  ##.....##  ",
        "    #####    ",
    ],
    # The temperature the room should reach.
    "thermometer.bmp": [
        "..###..",
        ".#...#.",
        ".#.-.#.",
        ".#.-.#.",
        ".#.r.#.",
        ".#.r.#.",
        ".#.r.#.",
        ".#.r.#.",
        "#.rrr.#",
        "#rrrrr#",
        "#rrrrr#",
        "#.rrr.#",
        ".#####.",
    ],
    # The settings menu.
    "gear.png": [
        "     ###     ",
        "  #  ###  #  ",
        " ########### ",
        "  ###---###  ",
        "  ##-...-##  ",
        "####.....####",
        "####.....####",
        "####.....####",
        "  ##-...-##  ",
        "  ###---###  ",
        " ########### ",
        "  #  ###  #  ",
        "     ###     ",
    ],
    "arrow-up.bmp": [
        "....#....",
        "...###...",
        "..#####..",
        ".#######.",
        "#########",
    ],
    "arrow-down.bmp": [
        "#########",
        ".#######.",
        "..#####..",
        "...###...",
        "....#....",
    ],
    # Back to the screen before.
    "back.bmp": [
        "....#......",
        "...##......",
        "..#########",
        ".##########",
        "###########",
        ".##########",
        "..#########",
        "...##......",
        "....#......",
    ],
}


def pixels_of(rows):
    width = len(rows[0])
    for row in rows:
        if len(row) != width:
            raise ValueError("rows of different lengths: " + repr(rows))
    return width, len(rows), [[PALETTE[c] for c in row] for row in rows]


def bmp_bytes(rows):
    """A 24-bit bitmap: file header, 40-byte info header, rows bottom-up padded to 4 bytes."""
    width, height, pixels = pixels_of(rows)
    stride = (width * 3 + 3) // 4 * 4
    data = b""
    for row in reversed(pixels):
        line = b"".join(bytes((b, g, r)) for r, g, b, _ in row)
        data += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + data


def png_chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload +
            struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def png_bytes(rows):
    """An 8-bit RGBA PNG image, each row unfiltered."""
    width, height, pixels = pixels_of(rows)
    raw = b"".join(b"\0" + b"".join(bytes(pixel) for pixel in row) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for name, rows in ICONS.items():
        data = png_bytes(rows) if name.endswith(".png") else bmp_bytes(rows)
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)


if __name__ == "__main__":
    main()
