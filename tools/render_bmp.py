#!/usr/bin/python3
"""Renders an SVG picture on black into an uncompressed BMP file: of 8 bits a pixel with a palette
when the picture has no more than 256 colours, which keeps every pixel in a third of the room that
the firmware reads at every boot, else of 24 bits."""

import argparse
import io
import subprocess

from PIL import Image

PALETTE_SIZE = 256


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("svg")
    parser.add_argument("bmp")
    args = parser.parse_args()
    png = subprocess.check_output(["rsvg-convert", "--background-color=black", args.svg])
    picture = Image.open(io.BytesIO(png)).convert("RGB")
    colours = picture.getcolors(PALETTE_SIZE)
    if colours:
        palette = [colour for _, colour in colours]
        index = {colour: number for number, colour in enumerate(palette)}
        indexed = Image.new("P", picture.size)
        indexed.putpalette([channel for colour in palette for channel in colour])
        indexed.putdata([index[pixel] for pixel in picture.getdata()])
        assert indexed.convert("RGB").tobytes() == picture.tobytes()
        picture = indexed
    picture.save(args.bmp, "BMP")


if __name__ == "__main__":
    main()
