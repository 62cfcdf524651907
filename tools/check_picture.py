#!/usr/bin/python3
"""Refuses a picture that the POST screen cannot show, with the form that it is in.

The POST screen shows uncompressed BMP files of 1, 4, 8, 24 or 32 bits per pixel, their rows stored
either way up, and baseline JPEG files, grey or in colour sampled 4:4:4 or 4:2:0. Like the driver,
this tells the format by the first bytes and not by the file's name. It reads the headers only: coded
data that is damaged still passes.
"""

import argparse
import struct
import sys
from pathlib import Path

PIXEL_LIMIT = 1 << 30

BMP_DEPTHS = (1, 4, 8, 24, 32)
BMP_COMPRESSIONS = {1: "compressed in runs", 2: "compressed in runs", 3: "with bit fields",
                    4: "holding a JPEG", 5: "holding a PNG", 6: "with bit fields"}
BMP_INFO_SIZE = 40
BMP_FIELDS_END = 50  # The fields read, up to the number of colours used.

BASELINE, HUFFMAN, START_OF_IMAGE, END_OF_IMAGE, START_OF_SCAN, QUANTIZATION, RESTART_INTERVAL = (
    0xC0, 0xC4, 0xD8, 0xD9, 0xDA, 0xDB, 0xDD)
# The frame headers of the other coding processes.
JPEG_PROCESSES = {0xC1: "an extended JPEG", 0xC2: "a progressive JPEG", 0xC3: "a lossless JPEG",
                  **dict.fromkeys(range(0xC5, 0xC8), "a hierarchical JPEG"),
                  **dict.fromkeys(range(0xC9, 0xD0), "an arithmetic-coded JPEG")}
# The luma's (horizontal, vertical) sampling, where each chroma component has one block a unit.
SHOWN_SAMPLINGS = {(1, 1), (2, 2)}
OTHER_SAMPLINGS = {(2, 1): "4:2:2", (1, 2): "4:4:0", (4, 1): "4:1:1"}


class Unshown(Exception):
    """The form of a picture that the POST screen cannot show."""


def check_bmp(data):
    if len(data) < BMP_FIELDS_END:
        raise Unshown("a BMP cut short")
    rows_offset, info_size, width, height, depth, compression, colours_used = struct.unpack_from(
        "<IIii2xHI12xI", data, 10)
    if info_size < BMP_INFO_SIZE:
        raise Unshown(f"a BMP with a header of {info_size} bytes")
    if compression != 0:
        how = BMP_COMPRESSIONS.get(compression, f"of compression {compression}")
        raise Unshown(f"a BMP of {depth} bits per pixel {how}")
    if depth not in BMP_DEPTHS:
        raise Unshown(f"a BMP of {depth} bits per pixel")
    if width <= 0 or height in (0, -1 << 31) or width * abs(height) >= PIXEL_LIMIT:
        raise Unshown(f"a BMP of {width} x {height} pixels")
    palette = 0
    if depth <= 8:
        palette = 4 * (min(colours_used, 1 << depth) if colours_used else 1 << depth)
    row_size = (width * depth + 31) // 32 * 4
    if 14 + info_size + palette > len(data) or rows_offset + row_size * abs(height) > len(data):
        raise Unshown("a BMP cut short")


def read_frame(body):
    if len(body) < 6:
        raise Unshown("a JPEG cut short")
    precision, height, width, components = struct.unpack_from(">BHHB", body)
    if precision != 8:
        raise Unshown(f"a JPEG of {precision}-bit samples")
    if components not in (1, 3):
        raise Unshown(f"a JPEG of {components} components")
    if width == 0 or height == 0 or width * height >= PIXEL_LIMIT:
        raise Unshown(f"a JPEG of {width} x {height} pixels")
    if components == 3:
        if len(body) < 6 + 3 * 3:
            raise Unshown("a JPEG cut short")
        luma, *chroma = [(body[i] >> 4, body[i] & 15) for i in (7, 10, 13)]
        if chroma != [(1, 1), (1, 1)] or luma not in SHOWN_SAMPLINGS:
            if chroma == [(1, 1), (1, 1)] and luma in OTHER_SAMPLINGS:
                raise Unshown(f"a JPEG sampled {OTHER_SAMPLINGS[luma]}")
            samplings = ", ".join(f"{h}x{v}" for h, v in [luma, *chroma])
            raise Unshown(f"a JPEG whose components are sampled {samplings}")
    return width, height, components


def read_quantization(body, tables):
    offset = 0
    while offset < len(body):
        wide = body[offset] >> 4 != 0
        size = 1 + (128 if wide else 64)
        if offset + size > len(body):
            raise Unshown("a JPEG cut short")
        tables.add(("16-bit quantisation" if wide else "quantisation", body[offset] & 15))
        offset += size


def read_huffman(body, tables):
    offset = 0
    while offset < len(body):
        if offset + 17 > len(body):
            raise Unshown("a JPEG cut short")
        kind = {0: "DC", 1: "AC"}.get(body[offset] >> 4)
        size = 17 + sum(body[offset + 1:offset + 17])
        if offset + size > len(body):
            raise Unshown("a JPEG cut short")
        if kind:
            tables.add((kind, body[offset] & 15))
        offset += size


def check_jpeg(data):
    frame, tables, offset = None, set(), 2
    while True:
        if offset + 2 > len(data):
            raise Unshown("a JPEG without picture data")
        if data[offset] != 0xFF:
            raise Unshown("a JPEG with damaged segments")
        marker = data[offset + 1]
        offset += 2
        if marker == START_OF_IMAGE:
            continue
        if marker == END_OF_IMAGE:
            raise Unshown("a JPEG without picture data")
        if offset + 2 > len(data):
            raise Unshown("a JPEG cut short")
        length, = struct.unpack_from(">H", data, offset)
        body = data[offset + 2:offset + length]
        if length < 2 or offset + length > len(data):
            raise Unshown("a JPEG cut short")
        offset += length
        if marker in JPEG_PROCESSES:
            raise Unshown(JPEG_PROCESSES[marker])
        if marker == BASELINE:
            frame = read_frame(body)
        elif marker == QUANTIZATION:
            read_quantization(body, tables)
        elif marker == HUFFMAN:
            read_huffman(body, tables)
        elif marker == RESTART_INTERVAL and len(body) < 2:
            raise Unshown("a JPEG cut short")
        elif marker == START_OF_SCAN:
            break
        elif not (marker == RESTART_INTERVAL or 0xE0 <= marker <= 0xFE or 0xD0 <= marker <= 0xD7):
            raise Unshown(f"a JPEG with a segment of marker {marker:02X}")
    if frame is None:
        raise Unshown("a JPEG without a frame header")
    width, height, components = frame
    if not body or body[0] != components:
        raise Unshown("a JPEG whose scan does not hold every component")
    needed = {(kind, number) for kind in ("quantisation", "DC", "AC")
              for number in range(1 if components == 1 else 2)}
    if not needed <= tables:
        if any(kind == "16-bit quantisation" for kind, _ in tables):
            raise Unshown("a JPEG with 16-bit quantisation tables")
        raise Unshown("a JPEG without the tables it needs, numbered 0 and 1")
    # Each block takes two bits at least.
    if offset == len(data) or (len(data) - offset) * 4 < width * height // 64:
        raise Unshown("a JPEG cut short")


def check(data):
    if data[:2] == b"BM":
        check_bmp(data)
    elif data[:2] == b"\xff\xd8":
        check_jpeg(data)
    else:
        raise Unshown("neither a BMP nor a JPEG file")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("pictures", nargs="+", type=Path)
    args = parser.parse_args()
    failed = False
    for path in args.pictures:
        try:
            check(path.read_bytes())
        except Unshown as form:
            print(f"{path}: {form}, which the POST screen cannot show "
                  "(docs/porting.md lists the forms that it can)", file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
