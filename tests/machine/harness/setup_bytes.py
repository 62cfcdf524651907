"""Where the named bytes of the board's variables lie, as the header that the build generates from
the form source says: the tests read "Setup" through the same names as the driver."""

import re

from emulator.qemu import FIRMWARE

HEADER_NAME = "forms/setup_forms_bytes.h"
HEADER = FIRMWARE / "generated" / HEADER_NAME


def _block(variable, header):
    block = re.search(rf"struct {variable}Bytes \{{\n(.*?)\n\}};", header.read_text(), re.S)
    if not block:
        raise LookupError(f"{header} names no bytes of {variable}")
    return block.group(1)


def slices(variable, header=HEADER):
    """{name: slice} of a variable's named bytes, to read or write each whole."""
    names = re.findall(rf"NamedBytes<{variable}Bytes> k(\w+)\{{(\d+), (\d+)\}};",
                       _block(variable, header))
    return {name: slice(int(offset), int(offset) + int(size)) for name, offset, size in names}


def offsets(variable, header=HEADER):
    """{name: offset} of a variable's named bytes."""
    return {name: each.start for name, each in slices(variable, header).items()}


def size(variable, header=HEADER):
    return int(re.search(r"size_t kSize = (\d+);", _block(variable, header)).group(1))
