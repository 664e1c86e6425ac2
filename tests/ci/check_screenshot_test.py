#!/usr/bin/env python3
"""The CI's screenshot checker: it passes a real frame of the game and
refuses blank, flat and broken images, whatever PNG row filters the
encoder chose."""

import importlib.util
import os
import struct
import sys
import tempfile
import unittest
import zlib

SOURCE = sys.argv.pop(1)
spec = importlib.util.spec_from_file_location("checker", os.path.join(SOURCE, ".ci", "check-screenshot.py"))
checker = importlib.util.module_from_spec(spec)
spec.loader.exec_module(checker)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def filtered(rows, bpp, kind):
    """The rows encoded with one PNG filter type, as an encoder would."""
    out = bytearray()
    previous = bytes(len(rows[0]))
    for row in rows:
        line = bytearray()
        for i, x in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 0:
                pred = 0
            elif kind == 1:
                pred = a
            elif kind == 2:
                pred = b
            elif kind == 3:
                pred = (a + b) >> 1
            else:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line.append((x - pred) & 0xFF)
        out += bytes([kind]) + line
        previous = row
    return bytes(out)


def png(pixel, width=200, height=120, colour_type=6, filter_kind=0):
    bpp = checker.CHANNELS[colour_type]
    rows = [b"".join(pixel(x, y) for x in range(width)) for y in range(height)]
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(filtered(rows, bpp, filter_kind)))
            + chunk(b"IEND", b""))


def gradient(x, y):
    return bytes([x & 0xFF, y & 0xFF, (x * y) & 0xFF, 255])


def flat(x, y):
    return bytes([12, 16, 40, 255])


def flat_with_a_stray_pixel(x, y):
    return bytes([255, 255, 255, 255]) if (x, y) == (5, 5) else flat(x, y)


def mostly_flat(x, y):
    # 200 colours in a strip along the top, the rest one colour.
    return gradient(x, y) if y < 6 else flat(x, y)


class CheckScreenshot(unittest.TestCase):
    def write(self, data):
        f = tempfile.NamedTemporaryFile(suffix=".png", delete=False)
        f.write(data)
        f.close()
        self.addCleanup(os.remove, f.name)
        return f.name

    def test_a_frame_of_the_game_passes(self):
        self.assertIsNone(checker.check(os.path.join(SOURCE, "docs", "screenshots", "title.png")))

    def test_pictures_that_show_nothing_fail(self):
        cases = [
            ("one colour", png(flat), "only 1 colours"),
            ("one colour and a stray pixel", png(flat_with_a_stray_pixel), "only 2 colours"),
            ("one colour but for a strip", png(mostly_flat), "one colour covers"),
            ("a thumbnail", png(gradient, width=20, height=20), "only 20 x 20"),
            ("not a PNG", b"GIF89a" + bytes(100), "not a PNG"),
            ("cut short", png(gradient)[:300], "cut short"),
            ("rows missing", png(gradient)[:-40] + chunk(b"IEND", b""), "cut short"),
        ]
        for name, data, why in cases:
            with self.subTest(name):
                self.assertIn(why, checker.check(self.write(data)) or "passed")

    def test_every_row_filter_decodes_to_the_same_colours(self):
        for colour_type, pixel in ((6, gradient), (2, lambda x, y: gradient(x, y)[:3])):
            expected, _ = checker.colour_counts(self.write(png(pixel, colour_type=colour_type)))
            self.assertGreater(len(expected), checker.MIN_COLOURS)
            for kind in (1, 2, 3, 4):
                with self.subTest(colour_type=colour_type, filter=kind):
                    got, _ = checker.colour_counts(self.write(png(pixel, colour_type=colour_type, filter_kind=kind)))
                    self.assertEqual(got, expected)

    def test_the_command_fails_if_any_file_fails(self):
        good = os.path.join(SOURCE, "docs", "screenshots", "title.png")
        self.assertEqual(checker.main([good]), 0)
        self.assertEqual(checker.main([good, self.write(png(flat))]), 1)


if __name__ == "__main__":
    unittest.main()
