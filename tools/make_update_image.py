#!/usr/bin/python3
"""Makes a firmware update for the reference board: a volume with a label and the flash driver."""

import argparse
import lzma
import struct
import zlib
from pathlib import Path

from firmware_volume import (FileType, SectionType, guid_bytes, make_file, make_raw_file,
                             make_section, make_volume)

FLASH_DRIVER_FILE = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"
LABEL_FILE = "6E1C84A0-39F7-4D52-B80E-C5A273D9146F"
NESTED_VOLUME_FILE = "B3507D2E-8A64-4F19-9C3B-0E7F41D862A5"
CAPSULE_GUID = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"
CAPSULE_HEADER_SIZE = 0x800
COMPRESSION_SECTION, LZMA_COMPRESSION = 0x01, 2

FORMS = ["raw", "capsule", "nested"]
FAILING_STEPS = [None, "check", "update"]
LABEL = struct.Struct("<32s4s4s12sII")
LABEL_OFFSET = 100


def compressed(section):
    packed = lzma.compress(section, lzma.FORMAT_ALONE, preset=1)
    packed = packed[:5] + struct.pack("<Q", len(section)) + packed[13:]
    header = struct.pack("<IB", len(section), LZMA_COMPRESSION)
    return make_section(COMPRESSION_SECTION, header + packed)


def make_image(driver, form="raw", fail=None, version="0810"):
    file = make_file(FLASH_DRIVER_FILE, FileType.DRIVER, [make_section(SectionType.PE32, driver)])
    if form == "nested":
        inner = make_section(SectionType.VOLUME_IMAGE, make_volume([file]))
        file = make_file(NESTED_VOLUME_FILE, FileType.VOLUME_IMAGE, [compressed(inner)])
    volume = bytearray(make_volume([make_raw_file(LABEL_FILE, bytes(LABEL.size)), file]))
    LABEL.pack_into(volume, LABEL_OFFSET, b"TALON K300M-FIELDS/ZQ", version[:2].encode(),
                    version[2:].encode(), b"04/15/2019", FAILING_STEPS.index(fail),
                    zlib.crc32(volume[LABEL_OFFSET + LABEL.size:]))
    if form != "capsule":
        return bytes(volume)
    header = guid_bytes(CAPSULE_GUID) + struct.pack(
        "<IIIH", CAPSULE_HEADER_SIZE, 0, CAPSULE_HEADER_SIZE + len(volume), CAPSULE_HEADER_SIZE)
    return header.ljust(CAPSULE_HEADER_SIZE, b"\0") + volume


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("driver", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--form", choices=FORMS, default="raw")
    parser.add_argument("--fail", choices=FAILING_STEPS[1:], help="have the driver fail this step")
    args = parser.parse_args()
    args.output.write_bytes(make_image(args.driver.read_bytes(), args.form, args.fail))


if __name__ == "__main__":
    main()
