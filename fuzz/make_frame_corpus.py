#!/usr/bin/env python3
"""Writes the seed inputs of the frame reader fuzz targets into corpus/bmpframes and
corpus/tgaframes beside this script: a few tiny frames, one for each way of storing pixels
that the readers know, so that the fuzzer starts from every path. Run it again after
changing a seed; the files it writes are committed."""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def bmp(width, height, bit_count, colours, bits, size_image=0, colours_used=0,
        pixel_offset=0):
    palette = b"".join(struct.pack("<4B", i, 255 - i, i // 2, 0) for i in range(colours))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, 0, size_image,
                       2835, 2835, colours_used, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(palette) + len(bits), 0, 0,
                         pixel_offset)
    return header + info + palette + bits


def tga(image_type, width, height, pixel_bits, descriptor, body, colour_map=b"",
        map_first=0, map_length=0, map_bits=0, image_id=b""):
    header = struct.pack("<BBBHHBHHHHBB", len(image_id), 1 if map_length else 0, image_type,
                         map_first, map_length, map_bits, 0, 0, width, height, pixel_bits,
                         descriptor)
    return header + image_id + colour_map + body


SEEDS = {
    "bmpframes": {
        # 24 bits, width 3: rows padded to 12 bytes, image size left 0.
        "rgb24_size_computed.bmp": bmp(3, 2, 24, 0, bytes(range(24))),
        # 8 bits, colours used 0: a full table of 256 entries.
        "pal8_full_table.bmp": bmp(2, 2, 8, 256, bytes([0, 255, 0, 0, 7, 8, 0, 0])),
        # 1 bit with its two colours, and 4 bits with colours used 3.
        "pal1.bmp": bmp(8, 1, 1, 2, bytes([0xA5, 0, 0, 0])),
        "pal4_colours_used.bmp": bmp(2, 1, 4, 3, bytes([0x12, 0, 0, 0]), colours_used=3),
        # 32 bits stored top-down, bits found through the pixel offset after a gap.
        "rgb32_top_down_offset.bmp": bmp(1, -2, 32, 1, b"gap!" + bytes(range(8)),
                                          size_image=8, pixel_offset=62),
        # No picture, which the reader refuses: 0 x 0 (the two headers alone, 54 bytes),
        # and sides of -2147483648, which have no positive counterpart, with a stored size
        # so that the bits would be there to read.
        "zero_by_zero.bmp": bmp(0, 0, 24, 0, b""),
        "width_min_int.bmp": bmp(-2147483648, 1, 24, 0, bytes(4), size_image=4),
        "height_min_int.bmp": bmp(1, -2147483648, 24, 0, bytes(4), size_image=4),
    },
    "tgaframes": {
        # 24-bit true colour with an ID, width 5: output rows of 16 bytes.
        "rgb24_with_id.tga": tga(2, 5, 1, 24, 0, bytes(range(15)), image_id=b"seed"),
        # Run-length 32-bit, stored top-down: a raw packet, then a run across the rows.
        "rle32_top_down.tga": tga(10, 2, 2, 32, 0x28,
                                  bytes([0x00, 1, 2, 3, 4, 0x82, 5, 6, 7, 8])),
        # Colour-mapped, 24-bit entries starting at index 2, mirrored left to right.
        "mapped24_first_index.tga": tga(1, 3, 1, 8, 0x10, bytes([2, 3, 2]),
                                        colour_map=bytes(range(6)), map_first=2,
                                        map_length=2, map_bits=24),
        # Run-length colour-mapped with 32-bit entries.
        "rle_mapped32.tga": tga(9, 4, 1, 8, 0, bytes([0x81, 0, 0x01, 1, 0]),
                                colour_map=bytes(range(8)), map_length=2, map_bits=32),
        # 16-bit true colour, five bits per colour.
        "rgb16.tga": tga(2, 2, 1, 16, 0, bytes([0x1F, 0x00, 0x00, 0x7C])),
        # No picture, which the reader refuses: 0 x 0, 0 x 5, and run-length 0 x 3.
        "zero_by_zero.tga": tga(2, 0, 0, 24, 0, b""),
        "zero_by_n.tga": tga(2, 0, 5, 24, 0, b""),
        "rle_zero_by_n.tga": tga(10, 0, 3, 24, 0, b""),
    },
}

for folder, files in SEEDS.items():
    target = HERE / "corpus" / folder
    target.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (target / name).write_bytes(data)
