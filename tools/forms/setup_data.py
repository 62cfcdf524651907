"""The built-in setup data: the main form set as the setup engine's own records."""

import struct
import zlib

import hii

from . import variables
from .ifr import Op

ROOT_FORM_SET = "0C5E91D7-4B38-4A6F-B2E4-79D1A30F58C6"
FILLER_GUID = "7A4D02E9-C6B1-4F35-8D70-1E92B5C3A648"
# The engine reads the indexes below this one straight from the variable services, so no other
# driver's store may land there.
RESERVED_VARIABLES = 55
FIRST_LINK_OFFSET = 27  # In the package of links that the engine makes for the root page.
NO_PAGE = 0xFFFF

CONTROL_TYPES = {
    Op.REF: 1,
    Op.TEXT: 3,
    Op.DATE: 4,
    Op.TIME: 5,
    Op.ONE_OF: 6,
    Op.SUBTITLE: 8,
    Op.INCONSISTENT_IF: 9,
    Op.CHECKBOX: 10,
    Op.NUMERIC: 11,
    Op.PASSWORD: 13,
    Op.STRING: 0x13,
    Op.NO_SUBMIT_IF: 0x16,
    Op.ACTION: 0x1B,
}
VALID = 0x01
CONTROL_FLAGS = {"reset": 0x08, "read-only": 0x10, "interactive": 0x20}
USER_ACCESS = {"grey": 2 << 1, "hide": 3 << 1}
TICKS_PER_SECOND = 5

# The CRC-32 of every byte after it, which the engine checks at its entry, then 16 bytes that it
# does not read.
SEAL = struct.Struct("<I")
HEADER = struct.Struct("<4x16x16s4x7I")
SCREEN_STRINGS_SIZE = 12
PAGE = struct.Struct("<8xHH2xHHHI4xI")
CONTROL = struct.Struct("<8xIH6xHHH2xIHH4xqqHHH2x")
VARIABLE = struct.Struct("<16s80sIII12xH6x")


def offset_list(records, base=0):
    """A count, the offset of each record, and the records."""
    offset = base + 4 + 4 * len(records)
    header = struct.pack("<I", len(records))
    for record in records:
        header += struct.pack("<I", offset)
        offset += len(record)
    return header + b"".join(records)


def aligned(data):
    return data + bytes(-len(data) % 8)


def variable_record(guid, name, attributes, store_id, flags, size):
    name = name.encode("utf-16-le")
    return VARIABLE.pack(hii.guid_bytes(guid), name, attributes, store_id, flags, size)


def place_variables(form_set):
    """Gives every variable an index and returns the records, gaps filled."""
    placed = {}
    for variable in form_set.variables.values():
        if variable.index is None:
            variable.index = max(RESERVED_VARIABLES - 1, *placed) + 1
        if variable.index in placed:
            raise hii.SourceError(f"two variables have the index {variable.index}")
        placed[variable.index] = variable_record(
            variable.guid, variable.name, variable.attributes, variable.store_id, variable.flags,
            len(variable.contents),
        )  # fmt: skip
    unused = variables.READ_ONLY | variables.CACHE_ONLY
    return [
        placed.get(index) or variable_record(FILLER_GUID, f"Unused{index}", 2, 0, unused, 0)
        for index in range(max(RESERVED_VARIABLES - 1, *placed) + 1)
    ]


def stable_keys(form_set):
    """A distinct key for each control. Stored favourites name a question by it, so it comes from
    the question's name and not from its position."""
    controls = [control for form in form_set.forms.values() for control in form.controls]
    keys, taken = {}, {0}
    for control in sorted(controls, key=lambda control: control.question_id == 0):
        name = control.statement.words[0] if control.question_id else control.statement.tail
        key = zlib.crc32(name.encode()) & 0xFFFF
        while key in taken:
            key = (key + 1) & 0xFFFF
        taken.add(key)
        keys[control.offset] = key
    return keys


def control_flags(control):
    statement = control.statement
    if not control.question_id:
        return VALID
    flags = VALID | statement.flags(CONTROL_FLAGS)
    if "user" in statement.options:
        if statement.options["user"] not in USER_ACCESS or control.condition:
            raise statement.error("user= is grey or hide, and only for a question without conditions")
        flags |= USER_ACCESS[statement.options["user"]]
    shows_clock = control.op in (Op.DATE, Op.TIME) and not control.variable
    seconds = statement.integer("refresh", int(shows_clock))
    return flags | min(seconds * TICKS_PER_SECOND, 0xFF) << 8


def control_record(control, page, page_numbers, key):
    is_check = control.op in (Op.INCONSISTENT_IF, Op.NO_SUBMIT_IF)
    opcode = 0 if is_check else control.offset
    width = len(control.default)
    return aligned(
        CONTROL.pack(
            control.variable.index if control.variable else 0,
            control.question_id,
            CONTROL_TYPES[control.op],
            page,
            page_numbers[control.target.form_id] if control.target else NO_PAGE,
            control_flags(control),
            control.help,
            key,
            opcode,
            control.condition - opcode if control.condition else 0,
            width,
            width,
            control.prompt,
        )
        + 2 * control.default
    )


def page_record(identity, form_id, title, number, parent, control_offsets):
    record = PAGE.pack(identity, form_id, title, number, parent, 0, len(control_offsets))
    offsets = control_offsets or [0]
    return aligned(record + struct.pack(f"<{len(offsets)}I4x", *offsets))


def parent_pages(forms, page_numbers):
    """A form's parent is the last one that links to it, or else the first form."""
    parents = {form.form_id: 1 for form in forms[1:]}
    for form in forms:
        for control in form.controls:
            if control.target and control.target is not form and control.target is not forms[0]:
                parents[control.target.form_id] = page_numbers[form.form_id]
    return parents


def sealed(image):
    body = image[SEAL.size:]
    return SEAL.pack(zlib.crc32(body)) + body


def build(form_set):
    variable_records = place_variables(form_set)
    forms = list(form_set.forms.values())
    page_numbers = {form.form_id: number for number, form in enumerate(forms, 1)}
    parents, keys = parent_pages(forms, page_numbers), stable_keys(form_set)

    # The root page holds one link, to the first form.
    controls = CONTROL.pack(0, 0, CONTROL_TYPES[Op.REF], 0, 1, VALID, 0, 0, FIRST_LINK_OFFSET, 0, 0, 0, 0)
    pages = [page_record(0, 0, 0, 0, 0, [0])]
    for number, form in enumerate(forms, 1):
        offsets = []
        for control in form.controls:
            offsets.append(len(controls))
            controls += control_record(control, number, page_numbers, keys[control.offset])
        parent = parents.get(form.form_id, 0)
        pages.append(page_record(1, form.form_id, form.title, number, parent, offsets))

    specials = [
        variable_record(each.guid, each.paths, each.flags, each.special_id, 0, 0)
        for each in form_set.specials
    ]
    identities = [
        hii.guid_bytes(ROOT_FORM_SET) + bytes(4),
        hii.guid_bytes(form_set.guid) + struct.pack("<HH", *form_set.classes),
    ]
    page_list_offset = HEADER.size + SCREEN_STRINGS_SIZE
    sections = [
        bytes(SCREEN_STRINGS_SIZE),
        aligned(offset_list(pages, base=page_list_offset)),
        controls,
        aligned(offset_list(variable_records)),
        struct.pack("<I4x", len(form_set.package)),
        aligned(offset_list(specials)),
        offset_list(identities),
    ]
    starts = [HEADER.size + sum(map(len, sections[:index])) for index in range(len(sections))]
    return sealed(HEADER.pack(hii.guid_bytes(ROOT_FORM_SET), *starts) + b"".join(sections))
