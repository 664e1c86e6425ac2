#!/usr/bin/env python3
"""Fails unless every PNG named shows a picture: a blank window, one flat
colour or a nearly flat one (a cleared screen with a stray pixel) is not a
picture of the game.

Usage: check-screenshot.py FILE.png...
Reads the PNG with the standard library alone, so it runs on a fresh
machine before anything else is installed."""

import struct
import sys
import zlib

# A frame of the game has gradients, anti-aliased text and sprites: many
# thousands of colours, none of them covering most of the screen.
MIN_COLOURS = 64
MAX_SHARE_OF_ONE_COLOUR = 0.9
MIN_SIDE = 64

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class NotAPicture(Exception):
    pass


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise NotAPicture("not a PNG file")
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise NotAPicture("the file is cut short")
        yield kind, body
        at += 12 + length
        if kind == b"IEND":
            return
    raise NotAPicture("the file is cut short")


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        if at + 1 + stride > len(raw):
            raise NotAPicture("the image data is cut short")
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = previous[i]
                c = previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 0xFF
        elif kind != 0:
            raise NotAPicture(f"unknown row filter {kind}")
        rows.append(bytes(row))
        previous = row
    return rows


def colour_counts(path):
    with open(path, "rb") as f:
        data = f.read()
    header = None
    idat = bytearray()
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise NotAPicture("no image header")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in CHANNELS or interlace != 0:
        raise NotAPicture(f"unexpected PNG layout (depth {depth}, colour type {colour_type}, interlace {interlace})")
    if width < MIN_SIDE or height < MIN_SIDE:
        raise NotAPicture(f"only {width} x {height} pixels")
    try:
        raw = zlib.decompress(bytes(idat))
    except zlib.error as e:
        raise NotAPicture(f"the image data does not decompress: {e}")
    bpp = CHANNELS[colour_type]
    counts = {}
    for row in unfilter(raw, width, height, bpp):
        for i in range(0, len(row), bpp):
            pixel = row[i:i + bpp]
            counts[pixel] = counts.get(pixel, 0) + 1
    return counts, width * height


def check(path):
    """None when the file shows a picture, else why not."""
    try:
        counts, pixels = colour_counts(path)
    except (OSError, NotAPicture) as e:
        return str(e)
    commonest = max(counts.values())
    if len(counts) < MIN_COLOURS:
        return f"only {len(counts)} colours"
    if commonest > MAX_SHARE_OF_ONE_COLOUR * pixels:
        return f"one colour covers {100.0 * commonest / pixels:.1f}% of it"
    return None


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for path in paths:
        why = check(path)
        if why:
            print(f"{path}: not a picture of the game: {why}", file=sys.stderr)
            status = 1
        else:
            print(f"{path}: a picture")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
