#!/usr/bin/env python3
"""Writes the title screen as the game first shows it (the headless host's first frame)
as a PNG file: the page shows it until the game's code has started (web/title.png).

  title_picture.py <web_reference> <out.png>

Run it again whenever the title screen changes; the phone test fails until then."""

import os
import struct
import subprocess
import sys
import tempfile
import zlib


def title_frame(reference):
    """(width, height, RGBA bytes) of the title screen, from the headless host."""
    with tempfile.TemporaryDirectory(prefix="zuzaz-title-") as folder:
        steps = os.path.join(folder, "steps.txt")
        with open(steps, "w") as f:
            f.write("snap title\n")
        size = subprocess.run([reference, steps, folder], check=True, capture_output=True, text=True).stdout
        width, height = (int(n) for n in size.split("x"))
        with open(os.path.join(folder, "title.rgba"), "rb") as f:
            return width, height, f.read()


def encode_png(width, height, rgba):
    """8-bit RGB, each row with the filter that leaves the smallest sum, zlib at level 9."""
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
    stride = width * 3
    out = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = rgb[y * stride:(y + 1) * stride]
        left = bytes(3) + row[:-3]
        upper_left = bytes(3) + previous[:-3]
        candidates = [bytes(row), bytes((a - b) & 255 for a, b in zip(row, left)),
                      bytes((a - b) & 255 for a, b in zip(row, previous))]
        paeth = bytearray(stride)
        for i in range(stride):
            a, b, c = left[i], previous[i], upper_left[i]
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            paeth[i] = (row[i] - (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        candidates.append(bytes(paeth))
        kind = min(range(4), key=lambda k: sum(v if v < 128 else 256 - v for v in candidates[k]))
        out += bytes((kind if kind < 3 else 4,)) + candidates[kind]
        previous = bytes(row)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[2], "wb") as f:
        f.write(encode_png(*title_frame(sys.argv[1])))


if __name__ == "__main__":
    main()
