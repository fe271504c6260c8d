#!/usr/bin/env python3
"""Writes MIRDO.ICO, the icon the product information box shows, from the character art
below: a 32 x 32 entry of 32 bits a pixel (with a soft shadow in its alpha) and a 16 x 16
entry of 4 bits a pixel, each with its AND mask.

Usage: make_mirdo_ico.py [OUTPUT]   (default: res/MIRDO.ICO beside this script's folder)
"""
import os
import struct
import sys

# One character per pixel, top row first; '.' lets the background show.
ART_32 = [
    "...........FFFFFFFFF............",
    "..........FFFFFFFFFFFs..........",
    ".........FFFmmmmmmmFFFs.........",
    "........FFmmmmmmmmmmmFFs........",
    ".......FFmmmWmmWmmmmmmFFs.......",
    "......FFFmmWmmWmmmmmmmFFFs......",
    "......FFmmWmmWmmmmmmmmmFFs......",
    "......FFmmmmWmmmmmmmmmmFFss.....",
    ".....FFmmmmWmmmmmmmmmmmmFFs.....",
    ".....FFmmmWmmmmmmmmmmmmmFFss....",
    ".....FFmmmmmmmmmmmmmmmmmFFss....",
    ".....FFmmmmmmmmmmmmmmmmmFFss....",
    ".....FFmmmmmmmmmmmmmmmmmFFss....",
    ".....FFmmmmmmmmmmmmmmmmmFFss....",
    ".....FFmmmmmmmmmmmmmmmmmFFss....",
    "......FFmmmmmmmmmmmmmmmFFsss....",
    "......FFmmmmmmmmmmmmmmmFFsss....",
    "......FFFmmmmmmmmmmmmmFFFss.....",
    ".......FFmmmmmmmmmmmmmFFsss.....",
    "........FFmmmmmmmmmmmFFsss......",
    ".........FFFmmmmmmmFFFssss......",
    "..........FFFFFFFFFFFssss.......",
    "...........FFFFFFFFFssss........",
    "............ssFffFsssss.........",
    ".............sFffFssss..........",
    "..............FffFsss...........",
    "..............FffFssss..........",
    "..............FffFsssss.........",
    "..............FffF.sssss........",
    "..............FffF..sssss.......",
    "..............FffF...sssss......",
    "..............FffF....sssss.....",
]

# Inks of the large entry: (top colour, bottom colour) as 0xAARRGGBB; rows between blend.
INKS_32 = {
    "F": (0xFFFFE070, 0xFFA06010),  # the gold frame
    "f": (0xFFC09030, 0xFF704008),  # the handle's shaded middle
    "m": (0xFFE0F4FF, 0xFF4070B0),  # the glass, light falling from above
    "W": (0xFFFFFFFF, 0xFFFFFFFF),  # the glint
    "s": (0x50000000, 0x50000000),  # the shadow, partly transparent
}

ART_16 = [
    "......YYYY......",
    "....YYYCCYYY....",
    "....YCWWCCCY....",
    "...YYWCCCCCYY...",
    "...YCWCCCCCCY...",
    "...YCCCCCCCCY...",
    "...YCCCCCCCCY...",
    "...YCCCCCCCCY...",
    "...YYCCCCCCYY...",
    "....YCCCCCCY....",
    "....YYYCCYYY....",
    "......YYYY......",
    ".......yy.......",
    ".......yy.......",
    ".......yy.......",
    ".......yy.......",
]

# The sixteen classic colours in palette order; the art names them by these letters.
PALETTE_16 = [
    ("K", 0x000000), ("r", 0x800000), ("g", 0x008000), ("y", 0x808000),
    ("b", 0x000080), ("m", 0x800080), ("c", 0x008080), ("S", 0xCCCCCC),
    ("D", 0x808080), ("R", 0xFF0000), ("G", 0x00FF00), ("Y", 0xFFFF00),
    ("B", 0x0000FF), ("M", 0xFF00FF), ("C", 0x00FFFF), ("W", 0xFFFFFF),
]


def blend(top, bottom, y, h):
    out = 0
    for shift in (0, 8, 16, 24):
        a = (top >> shift) & 0xFF
        b = (bottom >> shift) & 0xFF
        out |= (a + (b - a) * y // (h - 1)) << shift
    return out


def check(art, side):
    if len(art) != side or any(len(row) != side for row in art):
        sys.exit("art is not %d x %d" % (side, side))


def info_header(side, bits, colours):
    return struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def mask_rows(art, side):
    stride = (side + 31) // 32 * 4
    out = b""
    for row in reversed(art):
        bits = bytearray(stride)
        for x, ch in enumerate(row):
            if ch == ".":
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def entry_32(art):
    side = 32
    check(art, side)
    pixels = b""
    for y in reversed(range(side)):
        for ch in art[y]:
            argb = 0 if ch == "." else blend(*INKS_32[ch], y, side)
            pixels += struct.pack("<I", argb)  # B, G, R, A in the file
    return info_header(side, 32, 0) + pixels + mask_rows(art, side)


def entry_4(art):
    side = 16
    check(art, side)
    index = {ch: i for i, (ch, _) in enumerate(PALETTE_16)}
    palette = b"".join(struct.pack("<I", rgb) for _, rgb in PALETTE_16)
    stride = (side * 4 + 31) // 32 * 4
    pixels = b""
    for row in reversed(art):
        packed = bytearray(stride)
        for x, ch in enumerate(row):
            value = 0 if ch == "." else index[ch]
            packed[x // 2] |= value << (4 if x % 2 == 0 else 0)
        pixels += bytes(packed)
    return info_header(side, 4, 16) + palette + pixels + mask_rows(art, side)


def ico(entries):
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    images = b""
    for side, colours, bits, data in entries:
        out += struct.pack("<BBBBHHII", side, side, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
        images += data
    return out + images


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "res", "MIRDO.ICO")
    data = ico([(32, 0, 32, entry_32(ART_32)), (16, 16, 4, entry_4(ART_16))])
    with open(target, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
