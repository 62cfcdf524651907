#!/usr/bin/python3
"""Renders the printable ASCII characters for the keys of the on-screen keyboard.

Each becomes a record of its advance in pixels and the coverage of its cell, row by row: the Glyph
of key_painter.cpp.
"""

import argparse

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
SIZE = 14
CELL = (16, 20)
ORIGIN = (1, 15)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=argparse.FileType("wb"))
    output = parser.parse_args().output
    font = ImageFont.truetype(FONT, SIZE)
    for character in map(chr, range(ord(" "), ord("~") + 1)):
        cell = Image.new("L", CELL)
        ImageDraw.Draw(cell).text(ORIGIN, character, fill=255, font=font, anchor="ls")
        output.write(bytes([round(font.getlength(character))]) + cell.tobytes())


if __name__ == "__main__":
    main()
