"""Turns OVMF's report of a processor exception into the names of the functions on the stack."""

import re
import subprocess

from elftools.elf.elffile import ELFFile
from emulator.qemu import FIRMWARE

REPORT = re.compile(r"(?s)!!!! (X64 Exception Type - \S+).*?RIP  - (\w+).*?RBP - (\w+)"
                    r".*?!!!! (?:Can't find image|Find image.*?ImageBase=(\w+), EntryPoint=(\w+)\))")
MAXIMUM_DEPTH = 24


def symbol_file(entry_point):
    for path in (FIRMWARE / "symbols").glob("*.elf"):
        with path.open("rb") as stream:
            if ELFFile(stream)["e_entry"] == entry_point:
                return path
    return None


def return_addresses(frame, qmp):
    for _ in range(MAXIMUM_DEPTH):
        memory = qmp("human-monitor-command", **{"command-line": f"xp /2gx {frame:#x}"})
        words = [int(word, 16) for word in re.findall(r"0x\w+", memory)]
        if len(words) != 2:
            return
        yield words[1]
        if words[0] <= frame:
            return
        frame = words[0]


def describe_crash(serial, qmp):
    """None unless the serial output holds a whole report."""
    report = REPORT.search(serial)
    if not report:
        return None
    exception, *numbers = report.groups("0")
    instruction, frame, base, entry_point = (int(number, 16) for number in numbers)
    symbols = symbol_file(entry_point - base)
    if not symbols:
        return f"{exception} at {instruction:#x}, outside our images"
    stack = [instruction, *(address - 1 for address in return_addresses(frame, qmp))]
    names = subprocess.check_output(
        ["llvm-symbolizer-19", "--pretty-print", "--output-style=GNU", f"--obj={symbols}",
         *(hex(address - base) for address in stack if address >= base)], text=True)
    return f"{exception} in {symbols.name}\n{names}"
