"""Where the named bytes of the board's variables lie, as the header that the build generates from
the form source says: the tests read "Setup" through the same names as the driver."""

import re

from emulator.qemu import FIRMWARE

HEADER_NAME = "forms/setup_forms_bytes.h"
HEADER = FIRMWARE / "generated" / HEADER_NAME


def _constants(variable, header):
    text = header.read_text()
    block = re.search(rf"struct {variable}Bytes \{{(.*?)\}};", text, re.S)
    if not block:
        raise LookupError(f"{header} names no bytes of {variable}")
    fields = re.findall(r"static constexpr size_t k(\w+) = (\d+);", block.group(1))
    return {name: int(value) for name, value in fields}


def offsets(variable, header=HEADER):
    """{name: offset} of a variable's named bytes."""
    return {name: value for name, value in _constants(variable, header).items()
            if not name.endswith("Size")}


def slices(variable, header=HEADER):
    """{name: slice} of a variable's named bytes, to read or write each whole."""
    constants = _constants(variable, header)
    return {name: slice(offset, offset + constants[f"{name}Size"])
            for name, offset in offsets(variable, header).items()}


def size(variable, header=HEADER):
    return _constants(variable, header)["Size"]
