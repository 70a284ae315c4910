#!/usr/bin/env python3
"""Cuts the game font down to the characters the game can show, for the web download.

Usage: subset_font.py FONT OUT SOURCE_DIR

Keeps printable ASCII, Latin-1, Cyrillic and common punctuation (numbers, names and anything a
player may see besides the tables), plus every character that appears in the game's sources,
which hold all of its texts. The desktop build reads the whole font.
"""
import pathlib
import sys

from fontTools import subset


def wanted_characters(source_dir):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x180)) | set(range(0x400, 0x530))
    chars |= set(range(0x2000, 0x2070)) | {0x20AC, 0x2116, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193}
    for path in pathlib.Path(source_dir).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars |= {ord(c) for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80}
    return chars


def main():
    font, out, source_dir = sys.argv[1:4]
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted_characters(source_dir)))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
