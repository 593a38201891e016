#!/usr/bin/env python3
"""Writes data/Textures/ParkRoads.png, the road map of the park: a black pixel (red 0) is a road
cell, white is lawn. Pixel (x, y) counts y from the bottom row, as the ground generator reads it.
The generator uses the lower-left xSpace x zSpace pixels (30 x 30 on the classic ground, 38 x 38
in battle royale), centred on the field."""
import os
import struct
import zlib

SIZE = 48
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Textures", "ParkRoads.png")


def is_road(x, y):
    # A loop round the classic field with a cross through its middle; the battle-royale field
    # adds an outer avenue each way.
    inside = 4 <= x <= 25 and 4 <= y <= 25
    if inside and (x in (4, 25) or y in (4, 25) or x == 14 or y == 14):
        return True
    return x == 34 or y == 34


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


rows = []
for top in range(SIZE):  # PNG rows run from the top
    y = SIZE - 1 - top
    row = []
    for x in range(SIZE):
        row += [0, 0, 0] if is_road(x, y) else [255, 255, 255]
    rows.append(row)
os.makedirs(os.path.dirname(OUT), exist_ok=True)
with open(OUT, "wb") as f:
    f.write(png(SIZE, SIZE, rows))
print("wrote", os.path.normpath(OUT))
