#!/usr/bin/python3
"""Renders an SVG picture on black into a 24-bit BMP file."""

import argparse
import io
import subprocess

from PIL import Image


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("svg")
    parser.add_argument("bmp")
    args = parser.parse_args()
    png = subprocess.check_output(["rsvg-convert", "--background-color=black", args.svg])
    Image.open(io.BytesIO(png)).convert("RGB").save(args.bmp, "BMP")


if __name__ == "__main__":
    main()
