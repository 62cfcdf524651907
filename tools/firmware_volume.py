#!/usr/bin/python3
"""Makes firmware files and firmware volumes in the format of the PI standard.

Also a module for tools and tests that put volumes together themselves.
"""

import argparse
import enum
import struct
import sys
import uuid
from pathlib import Path

FILE_SYSTEM_2 = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"
VOLUME_HEADER_SIZE = 72
FILE_HEADER_SIZE = 24
FILE_ALIGNMENT = 8
SECTION_ALIGNMENT = 4
BLOCK_SIZE = 0x1000
MAXIMUM_SIZE = 0xFFFFFE  # Sizes have 24 bits.
ERASED = b"\xff"

# Readable, memory-mapped, erased to ones and aligned to 8 bytes.
VOLUME_ATTRIBUTES = 0x00030C06
VOLUME_REVISION = 2
NO_DATA_CHECKSUM = 0xAA
STATE_DATA_VALID = 0xF8  # Three progress bits, inverted by the erase polarity.

DEPEX_PUSH, DEPEX_AND, DEPEX_TRUE, DEPEX_END = b"\x02", b"\x03", b"\x06", b"\x08"


class FileType(enum.IntEnum):
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME_IMAGE = 0x0B
    PAD = 0xF0


class SectionType(enum.IntEnum):
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DXE_DEPEX = 0x13
    USER_INTERFACE = 0x15
    VOLUME_IMAGE = 0x17
    FREEFORM_SUBTYPE_GUID = 0x18
    RAW = 0x19


def guid_bytes(text):
    return uuid.UUID(text).bytes_le


def size_field(size):
    if size > MAXIMUM_SIZE:
        raise ValueError(f"{size} bytes are too many for a firmware file")
    return size.to_bytes(3, "little")


def join_aligned(parts, alignment, filler):
    joined = bytearray()
    for part in parts:
        joined += filler * (-len(joined) % alignment) + part
    return bytes(joined)


def make_section(kind, data):
    return size_field(4 + len(data)) + bytes([kind]) + data


def make_depex(protocols):
    """The dispatcher starts a driver with this section once all the protocols are installed."""
    terms = b"".join(DEPEX_PUSH + guid_bytes(guid) + DEPEX_AND for guid in protocols)
    return make_section(SectionType.DXE_DEPEX, DEPEX_TRUE + terms + DEPEX_END)


def make_file(guid, kind, sections):
    body = join_aligned(sections, SECTION_ALIGNMENT, b"\0")
    name = guid_bytes(guid)
    fields = bytes([kind, 0]) + size_field(FILE_HEADER_SIZE + len(body))
    checksum = -sum(name + fields) & 0xFF
    return name + bytes([checksum, NO_DATA_CHECKSUM]) + fields + bytes([STATE_DATA_VALID]) + body


def make_raw_file(guid, data):
    return make_file(guid, FileType.FREEFORM, [make_section(SectionType.RAW, data)])


def make_volume(files):
    names = [uuid.UUID(bytes_le=file[:16]) for file in files]
    for name in names:
        if names.count(name) > 1:
            raise ValueError(f"two firmware files are named {name}")
    body = join_aligned(files, FILE_ALIGNMENT, ERASED)
    blocks = -(-(VOLUME_HEADER_SIZE + len(body)) // BLOCK_SIZE)

    def header(checksum):
        return struct.pack("<16x16sQ4sIHH3xBII8x", guid_bytes(FILE_SYSTEM_2), blocks * BLOCK_SIZE,
                           b"_FVH", VOLUME_ATTRIBUTES, VOLUME_HEADER_SIZE, checksum,
                           VOLUME_REVISION, blocks, BLOCK_SIZE)

    checksum = -sum(word for word, in struct.iter_unpack("<H", header(0))) & 0xFFFF
    return (header(checksum) + body).ljust(blocks * BLOCK_SIZE, ERASED)


def file_command(args):
    kind = FileType[args.type.upper()]
    sections = [make_depex(args.depends)] if kind == FileType.DRIVER else []
    if args.pe32:
        sections.append(make_section(SectionType.PE32, args.pe32.read_bytes()))
    if args.raw:
        sections.append(make_section(SectionType.RAW, args.raw.read_bytes()))
    if args.subtype:
        guid, path = args.subtype
        sections.append(make_section(SectionType.FREEFORM_SUBTYPE_GUID,
                                     guid_bytes(guid) + Path(path).read_bytes()))
    if args.name:
        sections.append(make_section(SectionType.USER_INTERFACE,
                                     f"{args.name}\0".encode("utf-16-le")))
    return make_file(args.guid, kind, sections)


def volume_command(args):
    return make_volume([path.read_bytes() for path in args.files])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    commands = parser.add_subparsers(required=True)

    file = commands.add_parser("file", help="make a firmware file from sections")
    file.set_defaults(command=file_command)
    file.add_argument("guid")
    file.add_argument("type", choices=["freeform", "driver", "application"])
    file.add_argument("--name", help="the name that tools show")
    file.add_argument("--pe32", type=Path)
    file.add_argument("--raw", type=Path)
    file.add_argument("--subtype", nargs=2, metavar=("GUID", "FILE"),
                      help="a free-form section with a sub-type GUID")
    file.add_argument("--depends", nargs="*", default=[], metavar="GUID",
                      help="the protocols that a driver waits for")

    volume = commands.add_parser("volume", help="make a volume from firmware files")
    volume.set_defaults(command=volume_command)
    volume.add_argument("files", nargs="*", type=Path)

    args = parser.parse_args()
    try:
        args.output.write_bytes(args.command(args))
    except ValueError as error:
        sys.exit(f"{args.output}: error: {error}")


if __name__ == "__main__":
    main()
