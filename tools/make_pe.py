#!/usr/bin/python3
"""Converts a position-independent x86-64 ELF executable into a PE32+ image for UEFI.

Addresses stay as they are, so the ELF file serves as the image's symbol file: every loadable
segment becomes a section and every relative relocation a base relocation.
"""

import argparse
import dataclasses
import itertools
import struct
import subprocess
import sys
from pathlib import Path

from elftools.elf.constants import P_FLAGS
from elftools.elf.elffile import ELFFile
from elftools.elf.enums import ENUM_RELOC_TYPE_x64

PAGE = 0x1000
FILE_ALIGNMENT = 0x200
MACHINE_X64 = 0x8664
SUBSYSTEMS = {"application": 10, "driver": 11}
EXECUTABLE_LARGE_ADDRESS_AWARE = 0x0022
DYNAMIC_BASE_NX_COMPATIBLE = 0x0140
PE32_PLUS = 0x20B
DIRECTORY_COUNT = 16
DIRECTORIES = {".rsrc": 2, ".reloc": 5}
RELOCATION_DIR64 = 10

CODE = 0x00000020
DATA = 0x00000040
DISCARDABLE = 0x02000000
EXECUTE = 0x20000000
READ = 0x40000000
WRITE = 0x80000000


class ImageError(Exception):
    pass


@dataclasses.dataclass
class Section:
    name: str
    address: int
    size: int
    data: bytearray
    flags: int

    @property
    def next_page(self):
        return align(self.address + self.size, PAGE)


def align(value, alignment):
    return -(-value // alignment) * alignment


def pad(data, alignment):
    return bytes(data).ljust(align(len(data), alignment), b"\0")


def load_sections(elf):
    if any(elf.iter_segments("PT_TLS")):
        raise ImageError("firmware has no thread-local storage")
    for segment in elf.iter_segments("PT_LOAD"):
        executable = segment["p_flags"] & P_FLAGS.PF_X
        writable = segment["p_flags"] & P_FLAGS.PF_W
        if executable and writable:
            raise ImageError("a segment is both writable and executable")
        if segment["p_vaddr"] % PAGE or segment["p_vaddr"] == 0:
            raise ImageError("a segment does not start on a page of its own after the headers")
        if executable:
            name, flags = ".text", CODE | READ | EXECUTE
        elif writable:
            name, flags = ".data", DATA | READ | WRITE
        else:
            name, flags = ".rdata", DATA | READ
        data = bytearray(segment.data())
        if segment["p_offset"] == 0:
            # The ELF header, which varies with the debug information, is mapped along with it.
            data[:elf["e_ehsize"]] = bytes(elf["e_ehsize"])
        yield Section(name, segment["p_vaddr"], segment["p_memsz"], data, flags)


def apply_relocations(elf, sections):
    """Stores each pointer's value for base 0 in place, and returns the pointers' addresses."""
    table = elf.get_section_by_name(".rela.dyn")
    addresses = []
    for address, kind, value in struct.iter_unpack("<QQq", table.data() if table else b""):
        if kind != ENUM_RELOC_TYPE_x64["R_X86_64_RELATIVE"]:
            raise ImageError(f"the relocation at {address:#x} needs a dynamic linker")
        section = next(s for s in sections if s.address <= address < s.address + s.size)
        struct.pack_into("<q", section.data, address - section.address, value)
        addresses.append(address)
    return sorted(addresses + list(packed_relocations(elf)))


def packed_relocations(elf):
    """The addresses of the packed relative relocations, whose values are in place already.

    An even word is the address of a pointer; an odd word is a bitmap of the 63 pointers that
    follow the last one named.
    """
    table = elf.get_section_by_name(".relr.dyn")
    word = 8
    following = 0
    for entry, in struct.iter_unpack("<Q", table.data() if table else b""):
        if entry % 2 == 0:
            yield entry
            following = entry + word
            continue
        for bit in range(1, 64):
            if entry >> bit & 1:
                yield following + (bit - 1) * word
        following += 63 * word


def base_relocations(addresses):
    blocks = b""
    for page, members in itertools.groupby(addresses, lambda address: address // PAGE * PAGE):
        entries = pad(b"".join(struct.pack("<H", RELOCATION_DIR64 << 12 | address - page)
                               for address in members), 4)
        blocks += struct.pack("<II", page, 8 + len(entries)) + entries
    return blocks or struct.pack("<IIHH", PAGE, 12, 0, 0)  # A block of padding: still relocatable.


def hii_resource(address, package_list):
    """A resource tree (type, name, language) whose only leaf is the package list."""
    indirect = 0x80000000
    directory_size, leaf_size = 24, 16
    type_name = struct.pack("<H", 3) + "HII".encode("utf-16-le")
    name_at = 3 * directory_size + leaf_size

    def directory(key, target):
        named = int(key >= indirect)
        return struct.pack("<12xHHII", named, 1 - named, key, target)

    return (directory(indirect | name_at, indirect | directory_size)
            + directory(1, indirect | 2 * directory_size)
            + directory(0, 3 * directory_size)
            + struct.pack("<II8x", address + name_at + len(type_name), len(package_list))
            + type_name + package_list)


def serialize(sections, entry, subsystem):
    directories = [(0, 0)] * DIRECTORY_COUNT
    headers_size = 2 * FILE_ALIGNMENT
    table = body = b""
    for section in sections:
        if section.name in DIRECTORIES:
            directories[DIRECTORIES[section.name]] = (section.address, section.size)
        data = pad(section.data, FILE_ALIGNMENT)
        table += struct.pack("<8sIIII12xI", section.name.encode(), section.size, section.address,
                             len(data), headers_size + len(body) if data else 0, section.flags)
        body += data

    code = next(section for section in sections if section.flags & CODE)
    code_size = align(len(code.data), FILE_ALIGNMENT)
    optional = struct.pack("<H2xIIIIIQII16xIIIHH36xI", PE32_PLUS, code_size, len(body) - code_size,
                           0, entry, code.address, 0, PAGE, FILE_ALIGNMENT, sections[-1].next_page,
                           headers_size, 0, subsystem, DYNAMIC_BASE_NX_COMPATIBLE, DIRECTORY_COUNT)
    optional += b"".join(struct.pack("<II", *directory) for directory in directories)
    dos = struct.pack("<2s58xI", b"MZ", 64)
    coff = struct.pack("<4sHH12xHH", b"PE", MACHINE_X64, len(sections), len(optional),
                       EXECUTABLE_LARGE_ADDRESS_AWARE)
    return (dos + coff + optional + table).ljust(headers_size, b"\0") + body


def convert(elf, subsystem, package_list):
    sections = list(load_sections(elf))
    relocations = base_relocations(apply_relocations(elf, sections))

    def append(name, data, flags):
        sections.append(Section(name, sections[-1].next_page, len(data), data, flags))

    if package_list:
        append(".rsrc", hii_resource(sections[-1].next_page, package_list), DATA | READ)
    append(".reloc", relocations, DATA | READ | DISCARDABLE)
    return serialize(sections, elf["e_entry"], subsystem)


def reject_thread_pointer(path):
    """Library code written for Linux reaches its thread through %fs, which is not set up here."""
    listing = subprocess.run(["llvm-objdump-19", "-d", "--no-show-raw-insn", path], check=True,
                             capture_output=True, text=True).stdout
    position = listing.find("%fs:")
    if position >= 0:
        function = listing[:listing.rindex(">:\n", 0, position)].rpartition("<")[2]
        raise ImageError(f"{function} reads the thread pointer")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("elf", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--subsystem", choices=SUBSYSTEMS, required=True)
    parser.add_argument("--hii", type=Path, help="an HII package list for the resource section")
    args = parser.parse_args()
    try:
        reject_thread_pointer(args.elf)
        with args.elf.open("rb") as stream:
            image = convert(ELFFile(stream), SUBSYSTEMS[args.subsystem],
                            args.hii and args.hii.read_bytes())
    except ImageError as error:
        sys.exit(f"{args.elf}: error: {error}")
    args.output.write_bytes(image)


if __name__ == "__main__":
    main()
