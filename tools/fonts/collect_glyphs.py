#!/usr/bin/env python3
"""Writes every character the game can put on screen, one UTF-8 text file,
for pyftsubset's --text-file.

The characters come from every column of the text table, the other shipped
texts and settings, the printable ASCII range (digits, punctuation and any
English text the code writes) and the string literals of the sources. The
file is rewritten only when its content changes, so an edit elsewhere in a
source file does not make the build subset the fonts again.

Usage: collect_glyphs.py OUTPUT --table FILE [--texts FILE...]
                         [--settings FILE...] [--sources FILE...]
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


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--table", required=True)
    parser.add_argument("--texts", nargs="*", default=[])
    parser.add_argument("--settings", nargs="*", default=[])
    parser.add_argument("--sources", nargs="*", default=[])
    args = parser.parse_args(argv)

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
    # Line breaks and other controls are never drawn as glyphs.
    text = "".join(sorted(ch for ch in wanted if ord(ch) >= 0x20 and not 0x7F <= ord(ch) < 0xA0)) + "\n"

    try:
        with open(args.output, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(args.output + ".tmp", args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
