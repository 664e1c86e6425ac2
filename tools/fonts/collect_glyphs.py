#!/usr/bin/env python3
"""Writes every character the game can put on screen, one UTF-8 text file,
for pyftsubset's --text-file.

The characters come from every column of the text table, the other shipped
texts and settings, the printable ASCII range (digits, punctuation and any
English text the code writes) and the string literals of the sources. The
file is rewritten only when its content changes, so an edit elsewhere in a
source file does not make the build subset the fonts again.

With --no-cjk the Chinese, Japanese and Korean characters are left out
(the face of the Latin and Cyrillic languages); with --row KEY only the
texts of that row of the table count, in every column, with the space (the
language names, drawn before the face of their script has arrived).

Usage: collect_glyphs.py OUTPUT --table FILE [--texts FILE...]
                         [--settings FILE...] [--sources FILE...]
                         [--no-cjk] [--row KEY]
"""
import argparse
import json
import os
import re
import sys


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)


_ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)", re.S)


def literal_characters(source):
    """Characters of the C++ string and character literals, comments left
    out; \\u and \\U escapes are decoded (other escapes name ASCII)."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == 'R' and source.startswith('R"', i) and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == '_') or source[i - 1] == '8'):
            open_paren = source.find("(", i + 2)
            delimiter = source[i + 2:open_paren]
            end = source.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end
            out.append(source[open_paren + 1:end])
            i = end + len(delimiter) + 2
        elif c == "'" and i > 0 and source[i - 1].isalnum():
            i += 1  # a digit separator (1'000), not a character literal
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            body = source[i + 1:j]
            out.append(_ESCAPE.sub(lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] in "uU" else "", body))
            i = j + 1
        else:
            i += 1
    return "".join(out)


# Blocks of the CJK scripts: Hangul, kana, ideographs, their punctuation
# and the full-width forms.
_CJK = ((0x1100, 0x11FF), (0x2E80, 0x2FDF), (0x3000, 0x303F), (0x3040, 0x30FF), (0x3100, 0x31FF),
        (0x3200, 0x33FF), (0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xA960, 0xA97F), (0xAC00, 0xD7FF),
        (0xF900, 0xFAFF), (0xFE30, 0xFE4F), (0xFF00, 0xFFEF), (0x20000, 0x3FFFF))


def is_cjk(ch):
    return any(low <= ord(ch) <= high for low, high in _CJK)


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--table", required=True)
    parser.add_argument("--texts", nargs="*", default=[])
    parser.add_argument("--settings", nargs="*", default=[])
    parser.add_argument("--sources", nargs="*", default=[])
    parser.add_argument("--no-cjk", action="store_true")
    parser.add_argument("--row")
    args = parser.parse_args(argv)

    if args.row:
        wanted = {" "}
        with open(args.table, encoding="utf-8") as f:
            rows = [row for row in json.load(f) if row.get("key") == args.row]
        if not rows:
            print("collect_glyphs: no row " + args.row + " in " + args.table, file=sys.stderr)
            return 1
        for column, text in rows[0].items():
            if column != "key" and isinstance(text, str):
                wanted.update(text)
        return write(args.output, wanted)

    wanted = set(chr(c) for c in range(0x20, 0x7F))
    with open(args.table, encoding="utf-8") as f:
        for row in json.load(f):
            for column, text in row.items():
                if column != "key" and isinstance(text, str):
                    wanted.update(text)
    for path in args.texts:
        with open(path, encoding="utf-8") as f:
            wanted.update(f.read())
    for path in args.settings:
        with open(path, encoding="utf-8") as f:
            for text in strings_in(json.load(f)):
                wanted.update(text)
    for path in args.sources:
        with open(path, encoding="utf-8") as f:
            wanted.update(ch for ch in literal_characters(f.read()) if ord(ch) > 0x7F)
    if args.no_cjk:
        wanted = {ch for ch in wanted if not is_cjk(ch)}
    return write(args.output, wanted)


def write(output, wanted):
    # Line breaks and other controls are never drawn as glyphs.
    text = "".join(sorted(ch for ch in wanted if ord(ch) >= 0x20 and not 0x7F <= ord(ch) < 0xA0)) + "\n"

    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(output + ".tmp", output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
