#!/usr/bin/env python3
"""Draws the icons of the designer (vude), of its screen windows (vude-document) and of the
movie maker (reelmake) into the folder of this script:

    SIZExSIZE/NAME.png   at 16, 32, 48, 64, 128 and 256 pixels, for the desktop's icon theme
    scalable/NAME.svg    the 32 x 32 drawing as squares, for any other size
    NAME.ico             every PNG size in one file, which the programs carry as a Qt resource:
                         QIcon reads all of its sizes from the one path and shows each window
                         the drawn size instead of a blurred scaling of another

    python3 data/icons/draw-icons.py           writes them
    python3 data/icons/draw-icons.py --check   writes nothing, names every file whose pictures
                                               differ from the drawings here, exits 1 if any

Each icon is pixel art in text, one character per pixel, drawn twice: on a 16 x 16 grid for
16 and 48 pixels and on a 32 x 32 grid for the rest. Every size is one of the two grids scaled
by a whole factor, so a drawn pixel stays a sharp square, as on the LCDs the designer draws.
It uses only the standard library and writes the same pictures every time.
"""

import os
import struct
import sys
import zlib

# Colours as (red, green, blue, alpha); a blank is transparent.
PALETTE = {
    " ": (0, 0, 0, 0),
    "K": (28, 32, 38, 255),  # outlines
    "B": (78, 88, 104, 255),  # the device's housing
    "b": (122, 134, 152, 255),  # its lit edge
    "d": (56, 64, 76, 255),  # its shaded edge
    "L": (200, 218, 150, 255),  # the LCD
    "l": (170, 190, 122, 255),  # the bezel's shadow on the LCD
    "#": (34, 46, 30, 255),  # a dark LCD pixel
    "r": (214, 52, 30, 255),  # the dial's needle and the warmth bar
    "a": (30, 80, 240, 255),  # an anchor, as the designer marks an item's corner
    "W": (252, 252, 248, 255),  # paper
    "w": (206, 210, 216, 255),  # the paper's folded corner
    "g": (150, 156, 166, 255),  # lines of text on the paper
    "F": (52, 48, 46, 255),  # film
    "f": (104, 98, 94, 255),  # the film's edge, which keeps it apart from a dark panel
}

# The thermostat dial of the demo on a small device: the designer's subject. The 32 x 32
# drawing adds the buttons and the pointer of the selection tool, which make it the tool
# that designs the screen rather than the device.
VUDE = {
    16: [
        "                ",
        " KKKKKKKKKKKKKK ",
        "KbKKKKKKKKKKKKdK",
        "KbKLLLLLLLLLLKdK",
        "KbKLLL####LLLKdK",
        "KbKLL#LLLLrLLKdK",
        "KbKL#LLLLrL#LKdK",
        "KbKL#LL##LL#LKdK",
        "KbKLLLLLLLLLLKdK",
        "KbKLrrrr####LKdK",
        "KbKKKKKKKKKKKKdK",
        "KbBBBBBBBBBBBBdK",
        "KbBBwwBwwBwwBBdK",
        "KbBBBBBBBBBBBBdK",
        " KKKKKKKKKKKKKK ",
        "                ",
    ],
    32: [
        "                                ",
        "                                ",
        "  KKKKKKKKKKKKKKKKKKKKKKKKKKKK  ",
        " KbbbbbbbbbbbbbbbbbbbbbbbbbbbbK ",
        " KbBBBBBBBBBBBBBBBBBBBBBBBBBBdK ",
        " KbBKKKKKKKKKKKKKKKKKKKKKKKKBdK ",
        " KbBKllllllllllllllllllllllKBdK ",
        " KbBKlLLLLLLLLLLLLLLLLLLLLLKBdK ",
        " KbBKlLLLLLLL######LLLLLLLLKBdK ",
        " KbBKlLLLLL##LLLLLL##LLLLLLKBdK ",
        " KbBKlLLLL#LLLLLLLLLL#LLLLLKBdK ",
        " KbBKlLLL#LLLLLLLLLLrL#LLLLKBdK ",
        " KbBKlLL#LLLLLLLLLLrLLL#LLLKBdK ",
        " KbBKlLL#LLLLLLLLLrLLLL#LLLKBdK ",
        " KbBKlL#LLLLLLLLLrLLLLLL#LLKBdK ",
        " KbBKlL#LLLLLLL##LLLLLLL#LLKBdK ",
        " KbBKlL#LLLLLLL##LLLLKLL#LLKBdK ",
        " KbBKlLLLLLLLLLLLLLLLKKLLLLKBdK ",
        " KbBKlLrrrrrrrrrr####KWK#LLKBdK ",
        " KbBKlLLLLLLLLLLLLLLLKWWKLLKBdK ",
        " KbBKKKKKKKKKKKKKKKKKKWWWKKKBdK ",
        " KbBBBBBBBBBBBBBBBBBBKWWWWKBBdK ",
        " KbBBBBBBBBBBBBBBBBBBKWWWWWKBdK ",
        " KbBBBBBKKBBBBBKKBBBBKWWWKKKKdK ",
        " KbBBBBKwwKBBBKwwKBBBKWKWWKBBdK ",
        " KbBBBBKggKBBBKggKBBBKKgKWWKBdK ",
        " KbBBBBBKKBBBBBKKBBBBKKKBKWWKdK ",
        " KbBBBBBBBBBBBBBBBBBBBBBBBKKBdK ",
        " KddddddddddddddddddddddddddddK ",
        "  KKKKKKKKKKKKKKKKKKKKKKKKKKKK  ",
        "                                ",
        "                                ",
    ],
}

# A film strip of two frames of the demo movie: the dial cold, then warm.
REELMAKE = {
    16: [
        "                ",
        "                ",
        "ffffffffffffffff",
        "F  FF  FF  FF  F",
        "FFFFFFFFFFFFFFFF",
        "FL####LFFL####LF",
        "F#LLLL#FF#LLLL#F",
        "F#rLLL#FF#LLLr#F",
        "FLL#LLLFFLLL#LLF",
        "FLLLLLLFFLLLLLLF",
        "Frr####FFrrrrr#F",
        "FFFFFFFFFFFFFFFF",
        "F  FF  FF  FF  F",
        "ffffffffffffffff",
        "                ",
        "                ",
    ],
    32: [
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "ffffffffffffffffffffffffffffffff",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "F  FF  FF  FF  FF  FF  FF  FF  F",
        "F  FF  FF  FF  FF  FF  FF  FF  F",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFLLLLLLLLLLLLLFFLLLLLLLLLLLLLFF",
        "FFLLLLLLLLLLLLLFFLLLLLLLLLLLLLFF",
        "FFLLLL#####LLLLFFLLLL#####LLLLFF",
        "FFLL##LLLLL##LLFFLL##LLLLL##LLFF",
        "FFL#LLLLLLLLL#LFFL#LLLLLLLLL#LFF",
        "FFL#LLrLLLLLL#LFFL#LLLLLLrLL#LFF",
        "FFL#LLLrLLLLL#LFFL#LLLLLrLLL#LFF",
        "FFL#LLLL#LLLL#LFFL#LLLL#LLLL#LFF",
        "FFLLLLLLLLLLLLLFFLLLLLLLLLLLLLFF",
        "FFLLLLLLLLLLLLLFFLLLLLLLLLLLLLFF",
        "FFLrrr########LFFLrrrrrrrrr##LFF",
        "FFLLLLLLLLLLLLLFFLLLLLLLLLLLLLFF",
        "FFLLLLLLLLLLLLLFFLLLLLLLLLLLLLFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "F  FF  FF  FF  FF  FF  FF  FF  F",
        "F  FF  FF  FF  FF  FF  FF  FF  F",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "ffffffffffffffffffffffffffffffff",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
    ],
}

# A page holding one screen of the library: the designer's screen windows. The 32 x 32
# drawing marks the dial's corner with an anchor, as a screen window does.
VUDE_DOCUMENT = {
    16: [
        "  KKKKKKKKK     ",
        "  KWWWWWWWKK    ",
        "  KWggggWWKwK   ",
        "  KWWWWWWWKKKK  ",
        "  KWWWWWWWWWWK  ",
        "  KKKKKKKKKKKK  ",
        "  KKLL####LLKK  ",
        "  KKL#LLLLrLKK  ",
        "  KK#LLLLrL#KK  ",
        "  KK#LL##LL#KK  ",
        "  KKLLLLLLLLKK  ",
        "  KKKKKKKKKKKK  ",
        "  KWWWWWWWWWWK  ",
        "  KWggggggggWK  ",
        "  KWWWWWWWWWWK  ",
        "  KKKKKKKKKKKK  ",
    ],
    32: [
        "                                ",
        "     KKKKKKKKKKKKKKKK           ",
        "     KWWWWWWWWWWWWWWKK          ",
        "     KWWWWWWWWWWWWWWKwK         ",
        "     KWWWWWWWWWWWWWWKwwK        ",
        "     KWWggggggggggWWKwwwK       ",
        "     KWWWWWWWWWWWWWWKwwwwK      ",
        "     KWWWWWWWWWWWWWWKKKKKKK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KWWKKKKKKKKKKKKKKKKWWK     ",
        "     KWWKLLLLLLLLLLLLLLKWWK     ",
        "     KWWKLaLLL####LLLLLKWWK     ",
        "     KWWKLLL##LLLL##LLLKWWK     ",
        "     KWWKLL#LLLLLLLr#LLKWWK     ",
        "     KWWKL#LLLLLLLrLL#LKWWK     ",
        "     KWWKL#LLLLLLrLLL#LKWWK     ",
        "     KWWKL#LLLL##LLLL#LKWWK     ",
        "     KWWKLLLLLLLLLLLLLLKWWK     ",
        "     KWWKLrrrrrrr#####LKWWK     ",
        "     KWWKLLLLLLLLLLLLLLKWWK     ",
        "     KWWKKKKKKKKKKKKKKKKWWK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KWWggggggggggggggggWWK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KWWggggggggggggWWWWWWK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KWWWWWWWWWWWWWWWWWWWWK     ",
        "     KKKKKKKKKKKKKKKKKKKKKK     ",
        "                                ",
    ],
}

ICONS = {"vude": VUDE, "reelmake": REELMAKE, "vude-document": VUDE_DOCUMENT}

# Each size in pixels, with the grid it is drawn from: 48 is the 16 x 16 drawing three
# times over, since 32 does not go into it whole.
SIZES = {16: 16, 32: 32, 48: 16, 64: 32, 128: 32, 256: 32}


def rgba_rows(drawing, size):
    """The drawing scaled to size pixels: rows of RGBA bytes, each after PNG's filter byte 0."""
    factor = size // len(drawing)
    if factor * len(drawing) != size or any(len(line) != len(drawing) for line in drawing):
        raise ValueError("a drawing must be square and go into %d pixels whole" % size)
    rows = []
    for line in drawing:
        row = b"\0" + b"".join(bytes(PALETTE[pixel]) * factor for pixel in line)
        rows.extend([row] * factor)
    return b"".join(rows)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(drawing, size):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(rgba_rows(drawing, size), 9)) +
            png_chunk(b"IEND", b""))


def svg(drawing):
    """The drawing as squares, a run of one colour on a row as one rectangle."""
    rects = []
    for y, line in enumerate(drawing):
        x = 0
        while x < len(line):
            end = x
            while end < len(line) and line[end] == line[x]:
                end += 1
            if line[x] != " ":
                red, green, blue, _ = PALETTE[line[x]]
                rects.append('  <rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % (x, y, end - x, red, green, blue))
            x = end
    size = len(drawing)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n%s\n</svg>\n'
            % (size, size, "\n".join(rects))).encode()


def ico(pngs):
    """An icon file of PNG pictures, smallest first; a width or height of 256 is stored as 0."""
    directory = struct.pack("<HHH", 0, 1, len(pngs))
    offset = 6 + 16 * len(pngs)
    pictures = b""
    for size, picture in pngs:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(picture),
                                 offset + len(pictures))
        pictures += picture
    return directory + pictures


def outputs():
    """Every file this script writes, as (path relative to its folder, bytes)."""
    files = []
    for name, drawings in ICONS.items():
        pngs = [(size, png(drawings[grid], size)) for size, grid in SIZES.items()]
        files += [("%dx%d/%s.png" % (size, size, name), picture) for size, picture in pngs]
        files.append(("scalable/%s.svg" % name, svg(drawings[32])))
        files.append(("%s.ico" % name, ico(pngs)))
    return files


def png_pixels(data):
    """What a PNG of this script shows: its header and its inflated rows. Compared instead of
    the bytes, which another zlib may deflate differently."""
    header, pixels, position = None, b"", 8
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            pixels += body
        position += 12 + length
    return header, zlib.decompress(pixels)


def ico_pixels(data):
    count = struct.unpack("<H", data[4:6])[0]
    pictures = []
    for index in range(count):
        entry = data[6 + 16 * index:22 + 16 * index]
        length, offset = struct.unpack("<II", entry[8:16])
        pictures.append((entry[:8], png_pixels(data[offset:offset + length])))
    return pictures


def same_picture(path, written, drawn):
    try:
        if path.endswith(".png"):
            return png_pixels(written) == png_pixels(drawn)
        if path.endswith(".ico"):
            return ico_pixels(written) == ico_pixels(drawn)
    except (struct.error, zlib.error, IndexError):
        return False
    return written == drawn


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: draw-icons.py [--check]")
    stale = []
    for relative, drawn in outputs():
        path = os.path.join(folder, relative)
        if check:
            try:
                with open(path, "rb") as existing:
                    written = existing.read()
            except OSError:
                written = None
            if written is None or not same_picture(relative, written, drawn):
                stale.append(relative)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(drawn)
    for relative in stale:
        print("%s differs from its drawing: run %s" % (relative, os.path.abspath(__file__)))
    sys.exit(1 if stale else 0)


if __name__ == "__main__":
    main()
