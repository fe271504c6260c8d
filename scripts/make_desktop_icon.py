#!/usr/bin/env python3
"""Writes the desktop icon of the viewer (res/desktop/zoriva.png) from the character art below.

Each character is one pixel of a 32 x 32 picture (palette below); the PNG is that picture
scaled up by SCALE with nearest-neighbour pixels. Run it again after changing the art:
    scripts/make_desktop_icon.py res/desktop/zoriva.png
"""
import struct
import sys
import zlib

SCALE = 2

PALETTE = {
    '.': (0, 0, 0, 0),          # transparent
    'K': (32, 32, 40, 255),     # outline
    'W': (250, 250, 246, 255),  # page
    'F': (206, 206, 198, 255),  # folded corner
    'B': (40, 80, 168, 255),    # title strip
    'L': (96, 96, 104, 255),    # text lines
    'Z': (200, 40, 40, 255),    # zone digits
    'N': (40, 140, 60, 255),    # numeric digits
}

ART = """
................................
....KKKKKKKKKKKKKKKKKKKKKK......
....KBBBBBBBBBBBBBBBBBBBBKK.....
....KBBBBBBBBBBBBBBBBBBBBKFK....
....KWWWWWWWWWWWWWWWWWWWWKFFK...
....KWWWWWWWWWWWWWWWWWWWWKKKKK..
....KWLLLWLLLLLLLLLLLLWWWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWLLLWLLLLLLLLLWWWWWWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWWWWZWZZWZZWZZWZZWZZWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWWWWNWNNWNNWNNWNNWNNWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWLLLWLLLLLLLLLLLLLLLWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWLLLWLLLLLLLWWWWWWWWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWWWWZWZZWZZWZZWWWWWWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWWWWNWNNWNNWNNWWWWWWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWLLLWLLLLLLLLLLLLLLWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWLLLWLLLLLLLLLLLWWWWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWLLLWLLLLLLLLLLLLLLLLWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KWLLLWLLLLLLLLLWWWWWWWWWWK..
....KWWWWWWWWWWWWWWWWWWWWWWWWK..
....KKKKKKKKKKKKKKKKKKKKKKKKKK..
................................
"""


def rows_of_art():
    rows = [line for line in ART.strip('\n').split('\n')]
    if len(rows) != 32 or any(len(r) != 32 for r in rows):
        raise SystemExit('the art must be 32 x 32 characters')
    return rows


def png(width, height, rgba_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + bytes(row) for row in rgba_rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def main():
    if len(sys.argv) != 2:
        raise SystemExit('usage: make_desktop_icon.py OUTPUT.png')
    out_rows = []
    for art_row in rows_of_art():
        row = []
        for ch in art_row:
            row.extend(PALETTE[ch] * SCALE)
        out_rows.extend([row] * SCALE)
    with open(sys.argv[1], 'wb') as f:
        f.write(png(32 * SCALE, 32 * SCALE, out_rows))


if __name__ == '__main__':
    main()
