#!/usr/bin/python3
"""Wraps an x86-64 UEFI boot-service driver into a PCI option ROM."""

import argparse
import struct
import sys
from pathlib import Path

from make_pe import MACHINE_X64, SUBSYSTEMS, pad

UNIT = 512
MAXIMUM_SIZE = 16 << 20  # The most that the PCI standard lets a device ask for.
ROM_SIGNATURE = 0xAA55
EFI_SIGNATURE = 0x0EF1
HEADER_SIZE = 0x1C
PCI_DATA_SIZE = 0x1C
PCI_DATA_REVISION = 3
CODE_TYPE_EFI = 3
LAST_IMAGE = 0x80


def make_rom(driver, vendor, device):
    image = pad(driver, UNIT)
    units = 1 + len(image) // UNIT
    if units * UNIT > MAXIMUM_SIZE:
        sys.exit(f"error: {len(driver)} bytes do not fit into an option ROM")
    header = struct.pack("<HHIHH10xHH2x", ROM_SIGNATURE, units, EFI_SIGNATURE,
                         SUBSYSTEMS["driver"], MACHINE_X64, UNIT, HEADER_SIZE)
    pci_data = struct.pack("<4sHH2xHB3xH2xBB6x", b"PCIR", vendor, device, PCI_DATA_SIZE,
                           PCI_DATA_REVISION, units, CODE_TYPE_EFI, LAST_IMAGE)
    return pad(header + pci_data, UNIT) + image


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("driver", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--device", required=True, metavar="VENDOR:DEVICE")
    args = parser.parse_args()
    vendor, device = (int(number, 16) for number in args.device.split(":"))
    args.output.write_bytes(make_rom(args.driver.read_bytes(), vendor, device))


if __name__ == "__main__":
    main()
