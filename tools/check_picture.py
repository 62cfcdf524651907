#!/usr/bin/python3
"""Refuses a picture that the path which reads it cannot show, with the form that it is in.

Two paths read pictures, each with its own decoders. The POST screen (--reader post) shows
uncompressed BMP files of 1, 4, 8, 24 or 32 bits per pixel, their rows stored either way up, and
baseline JPEG files, grey or in colour sampled 4:4:4 or 4:2:0. Setup's image cache (--reader setup)
shows PNG files, BMP files also of 2 or 16 bits per pixel, compressed in runs or with bit fields,
and the same JPEG files as the POST screen as long as they have a JFIF segment and no restart
interval. Like the driver, this tells the format by the first bytes and not by the file's name. It
reads the headers only: coded data that is damaged still passes.
"""

import argparse
import struct
import sys
from pathlib import Path

from forms.strings import shown_path

PIXEL_LIMIT = 1 << 30

BMP_DEPTHS = (1, 4, 8, 24, 32)
BMP_COMPRESSIONS = {1: "compressed in runs", 2: "compressed in runs", 3: "with bit fields",
                    4: "holding a JPEG", 5: "holding a PNG", 6: "with bit fields"}
BMP_INFO_SIZE = 40
BMP_FIELDS_END = 50  # The fields read, up to the number of colours used.
# The image cache's BMP decoder, by compression: the depths that it takes. Compression 4 with 24 bits
# per pixel is coded in runs of three bytes.
SETUP_BMP_DEPTHS = {0: (1, 2, 4, 8, 16, 24, 32), 1: (8,), 2: (4,), 3: (16, 24, 32), 4: (24,),
                    6: (16, 24, 32)}
BMP_RUNS = (1, 2, 4)
RUN_END_OF_LINE, RUN_END_OF_PICTURE, RUN_MOVE = 0, 1, 2

BASELINE, HUFFMAN, START_OF_IMAGE, END_OF_IMAGE, START_OF_SCAN, QUANTIZATION, RESTART_INTERVAL = (
    0xC0, 0xC4, 0xD8, 0xD9, 0xDA, 0xDB, 0xDD)
JFIF_SEGMENT = 0xE0
JFIF_SIGNATURE = b"JFIF\0"
# The frame headers of the other coding processes.
JPEG_PROCESSES = {0xC1: "an extended JPEG", 0xC2: "a progressive JPEG", 0xC3: "a lossless JPEG",
                  **dict.fromkeys(range(0xC5, 0xC8), "a hierarchical JPEG"),
                  **dict.fromkeys(range(0xC9, 0xD0), "an arithmetic-coded JPEG")}
# The luma's (horizontal, vertical) sampling, where each chroma component has one block a unit.
SHOWN_SAMPLINGS = {(1, 1), (2, 2)}
OTHER_SAMPLINGS = {(2, 1): "4:2:2", (1, 2): "4:4:0", (4, 1): "4:1:1"}
# A baseline file numbers its quantisation tables 0 to 3 and its Huffman tables 0 and 1; the
# decoders pass over tables of other numbers.
QUANTIZATION_SLOTS, HUFFMAN_SLOTS = 4, 2
# The markers whose segments the image cache takes wherever it meets them.
SCANNED_MARKERS = (BASELINE, HUFFMAN, QUANTIZATION, START_OF_SCAN, END_OF_IMAGE)

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# The sample depths of each colour type.
PNG_DEPTHS = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}


class Unshown(Exception):
    """The form of a picture that its reader cannot show."""


class TooLarge(Exception):
    """A POST picture larger than the screen, which the POST screen leaves out."""


def read_bmp_header(data):
    if len(data) < BMP_FIELDS_END:
        raise Unshown("a BMP cut short")
    rows_offset, info_size, width, height, depth, compression, colours_used = struct.unpack_from(
        "<IIii2xHI12xI", data, 10)
    if info_size < BMP_INFO_SIZE:
        raise Unshown(f"a BMP with a header of {info_size} bytes")
    return rows_offset, info_size, width, height, depth, compression, colours_used


def check_bmp_size(width, height):
    if width <= 0 or height in (0, -1 << 31) or width * abs(height) >= PIXEL_LIMIT:
        raise Unshown(f"a BMP of {width} x {height} pixels")


def check_bmp_extent(data, info_size, rows_offset, width, height, depth, colours_used):
    palette = 0
    if depth <= 8:
        palette = 4 * (min(colours_used, 1 << depth) if colours_used else 1 << depth)
    row_size = (width * depth + 31) // 32 * 4
    if 14 + info_size + palette > len(data) or rows_offset + row_size * abs(height) > len(data):
        raise Unshown("a BMP cut short")


def check_post_bmp(data):
    rows_offset, info_size, width, height, depth, compression, colours_used = read_bmp_header(data)
    if compression != 0:
        how = BMP_COMPRESSIONS.get(compression, f"of compression {compression}")
        raise Unshown(f"a BMP of {depth} bits per pixel {how}")
    if depth not in BMP_DEPTHS:
        raise Unshown(f"a BMP of {depth} bits per pixel")
    check_bmp_size(width, height)
    check_bmp_extent(data, info_size, rows_offset, width, height, depth, colours_used)
    return width, abs(height)


def check_runs(data, offset, depth, height):
    """The runs must reach the end of the picture or of its last row: the decoder takes no picture
    cut short."""
    rows = 0
    while offset + 2 <= len(data) and rows < height:
        count, code = data[offset], data[offset + 1]
        offset += 2
        if count != 0:
            continue
        if code == RUN_END_OF_PICTURE:
            return
        if code == RUN_END_OF_LINE:
            rows += 1
        elif code == RUN_MOVE:
            rows += data[offset + 1] if offset + 2 <= len(data) else 0
            offset += 2
        else:
            offset += ((code * depth + 7) // 8 + 1) // 2 * 2
    if rows < height:
        raise Unshown("a BMP cut short")


def check_setup_bmp(data):
    rows_offset, info_size, width, height, depth, compression, colours_used = read_bmp_header(data)
    if depth not in SETUP_BMP_DEPTHS.get(compression, ()):
        how = BMP_COMPRESSIONS.get(compression, f"of compression {compression}")
        raise Unshown(f"a BMP of {depth} bits per pixel" + (f" {how}" if compression else ""))
    check_bmp_size(width, height)
    if rows_offset < 14 + info_size:
        raise Unshown("a BMP whose pixels start inside its header")
    if compression in BMP_RUNS:
        check_bmp_extent(data, info_size, rows_offset, width, 0, depth, colours_used)
        check_runs(data, rows_offset, depth, abs(height))
    else:
        check_bmp_extent(data, info_size, rows_offset, width, height, depth, colours_used)


def read_frame(body):
    """The size and, for each component, its id and its quantisation table."""
    if len(body) < 6:
        raise Unshown("a JPEG cut short")
    precision, height, width, count = struct.unpack_from(">BHHB", body)
    if precision != 8:
        raise Unshown(f"a JPEG of {precision}-bit samples")
    if count not in (1, 3):
        raise Unshown(f"a JPEG of {count} components")
    if width == 0 or height == 0 or width * height >= PIXEL_LIMIT:
        raise Unshown(f"a JPEG of {width} x {height} pixels")
    if len(body) < 6 + 3 * count:
        raise Unshown("a JPEG cut short")
    components = [(body[i], body[i + 2]) for i in range(6, 6 + 3 * count, 3)]
    if count == 3:
        luma, *chroma = [(body[i] >> 4, body[i] & 15) for i in (7, 10, 13)]
        if chroma != [(1, 1), (1, 1)] or luma not in SHOWN_SAMPLINGS:
            if chroma == [(1, 1), (1, 1)] and luma in OTHER_SAMPLINGS:
                raise Unshown(f"a JPEG sampled {OTHER_SAMPLINGS[luma]}")
            samplings = ", ".join(f"{h}x{v}" for h, v in [luma, *chroma])
            raise Unshown(f"a JPEG whose components are sampled {samplings}")
    return width, height, components


def read_quantization(body, tables):
    """A later table replaces an earlier one of the same number; 16-bit ones cannot be used."""
    offset = 0
    while offset < len(body):
        wide = body[offset] >> 4 != 0
        size = 1 + (128 if wide else 64)
        if offset + size > len(body):
            raise Unshown("a JPEG cut short")
        if body[offset] & 15 < QUANTIZATION_SLOTS:
            tables[("quantisation", body[offset] & 15)] = "16-bit" if wide else "8-bit"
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
        if kind and body[offset] & 15 < HUFFMAN_SLOTS:
            tables[(kind, body[offset] & 15)] = "8-bit"
        offset += size


def check_selected_tables(components, scan, tables):
    """Each component uses the quantisation table that the frame selects, and the Huffman tables
    that the scan selects; the scan lists the frame's components in the frame's order."""
    if not scan or scan[0] != len(components) or len(scan) < 1 + 2 * len(components):
        raise Unshown("a JPEG whose scan does not hold every component")
    selected = []
    for index, (component, quantization) in enumerate(components):
        scanned, huffman = scan[1 + 2 * index], scan[2 + 2 * index]
        if scanned != component:
            raise Unshown("a JPEG whose scan does not hold every component")
        selected += [("quantisation", quantization), ("DC", huffman >> 4), ("AC", huffman & 15)]
    if any(tables.get(table) == "16-bit" for table in selected):
        raise Unshown("a JPEG with 16-bit quantisation tables")
    if any(table not in tables for table in selected):
        raise Unshown("a JPEG without the tables that its components select")


def walk_jpeg(data):
    """Follows the segments by their lengths to the scan, as the POST screen does. Returns where
    each segment's marker is, where the coded data starts, and the picture's size."""
    frame, tables, markers, offset = None, {}, [], 2
    while True:
        if offset + 2 > len(data):
            raise Unshown("a JPEG without picture data")
        if data[offset] != 0xFF:
            raise Unshown("a JPEG with damaged segments")
        markers.append(offset)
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
    check_selected_tables(components, body, tables)
    # Each block takes two bits at least.
    if offset == len(data) or (len(data) - offset) * 4 < width * height // 64:
        raise Unshown("a JPEG cut short")
    return markers, offset, (width, height)


def check_jfif(data):
    """The image cache looks for markers at every byte up to the first end of the picture, and takes
    each segment that it finds: they must be the segments that a walk finds."""
    markers, coded_data, _ = walk_jpeg(data)
    walked, is_jfif = set(markers), False
    for offset in range(len(data) - 1):
        if data[offset] != 0xFF:
            continue
        marker = data[offset + 1]
        if marker == RESTART_INTERVAL:
            raise Unshown("a JPEG with a restart interval")
        if marker == JFIF_SEGMENT:
            is_jfif |= data[offset + 4:offset + 4 + len(JFIF_SIGNATURE)] == JFIF_SIGNATURE
        elif marker in SCANNED_MARKERS and offset < coded_data and offset not in walked:
            raise Unshown("a JPEG with markers inside its segments")
        if marker == END_OF_IMAGE:
            break
    if not is_jfif:
        raise Unshown("a JPEG without a JFIF segment")


def check_png(data):
    offset, header = len(PNG_SIGNATURE), None
    while True:
        if offset + 12 > len(data):
            raise Unshown("a PNG cut short")
        length, kind = struct.unpack_from(">I4s", data, offset)
        if offset + 12 + length > len(data):
            raise Unshown("a PNG cut short")
        if header is None:
            if kind != b"IHDR" or length != 13:
                raise Unshown("a PNG without its header")
            header = struct.unpack_from(">IIBB", data, offset + 8)
            width, height, depth, colours = header
            if width == 0 or height == 0 or width * height >= PIXEL_LIMIT:
                raise Unshown(f"a PNG of {width} x {height} pixels")
            if depth not in PNG_DEPTHS.get(colours, ()):
                raise Unshown(f"a PNG of colour type {colours} with {depth}-bit samples")
        if kind == b"IEND":
            return
        offset += 12 + length


def check_post(data):
    """The POST screen tells its two formats by their first two bytes. Returns the size."""
    if data[:2] == b"BM":
        return check_post_bmp(data)
    if data[:2] == b"\xff\xd8":
        return walk_jpeg(data)[2]
    raise Unshown("neither a BMP nor a JPEG file")


def check_setup(data):
    """The image cache takes for a BMP file whatever is neither a JPEG nor a PNG file."""
    if data[:3] == b"\xff\xd8\xff":
        check_jfif(data)
    elif data[:len(PNG_SIGNATURE)] == PNG_SIGNATURE:
        check_png(data)
    elif data[:2] == b"BM":
        check_setup_bmp(data)
    else:
        raise Unshown("neither a PNG, a JPEG nor a BMP file")


READERS = {"post": ("the POST screen", check_post), "setup": ("setup", check_setup)}


def check(data, reader="post", screen=None, scaled=False):
    """`screen` is the width and height that a POST picture must fit, unless it is `scaled`, as the
    POST screen scales its logo. Returns what the POST screen does with a scaled picture that is
    larger than the screen, or None."""
    size = READERS[reader][1](data)
    if reader != "post" or not screen or (size[0] <= screen[0] and size[1] <= screen[1]):
        return None
    larger = (f"a picture of {size[0]} x {size[1]} pixels, larger than the screen of "
              f"{screen[0]} x {screen[1]}")
    if not scaled:
        raise TooLarge(larger)
    return (f"{larger}: the POST screen scales it to the screen at the monitor's native "
            "resolution, and in the other logo mode asks for a mode that holds it and leaves it "
            "out where there is none")


def screen_size(text):
    width, _, height = text.partition("x")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--reader", choices=READERS, required=True,
                        help="the path that reads the pictures")
    parser.add_argument("--screen", type=screen_size, help="WIDTHxHEIGHT that POST pictures fit")
    parser.add_argument("--scaled", action="store_true",
                        help="the POST screen's logo, which it scales to the screen")
    parser.add_argument("--root", type=Path, help="pictures are named from here")
    parser.add_argument("pictures", nargs="+", type=Path)
    args = parser.parse_args()
    name, _ = READERS[args.reader]
    failed = False
    for path in args.pictures:
        shown = shown_path(path, args.root) if args.root else path
        try:
            note = check(path.read_bytes(), args.reader, args.screen, args.scaled)
        except Unshown as form:
            print(f"{shown}: {form}, which {name} cannot show "
                  "(docs/porting.md lists the forms that it can)", file=sys.stderr)
            failed = True
        except TooLarge as size:
            print(f"{shown}: {size}, which the POST screen leaves out: make it smaller "
                  "(POST_SCREEN in the board's configuration gives the screen)", file=sys.stderr)
            failed = True
        else:
            if note:
                print(f"{shown}: {note}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
