"""Device paths and load options, as the boot variables hold them."""

import struct

from emulator.drive import FIRST_SECTOR
from emulator.qemu import SATA_DEVICE

ACTIVE = 1
HIDDEN = 8
PCI_ROOT = 0x0A0341D0


def node(kind, subtype, data=b""):
    return struct.pack("<BBH", kind, subtype, 4 + len(data)) + data


def ucs2(text):
    return f"{text}\0".encode("utf-16-le")


def disk_file_path(port, drive, name):
    """The full device path of a file on the drive at a SATA port."""
    partition = struct.pack("<IQQI12xBB", 1, FIRST_SECTOR, drive.partition_sectors,
                            drive.signature, 1, 1)
    return (node(2, 1, struct.pack("<II", PCI_ROOT, 0)) + node(1, 1, bytes([0, SATA_DEVICE]))
            + node(3, 0x12, struct.pack("<HHH", port, 0xFFFF, 0)) + node(4, 1, partition)
            + node(4, 4, ucs2("\\" + name.replace("/", "\\"))) + node(0x7F, 0xFF))


def load_option(description, path, optional_data=b"", attributes=ACTIVE):
    return struct.pack("<IH", attributes, len(path)) + ucs2(description) + path + optional_data


def order(*numbers):
    return struct.pack(f"<{len(numbers)}H", *numbers)
