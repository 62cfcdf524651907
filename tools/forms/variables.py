"""The variables of a form set, the names of their bytes, and the records that make controls
special."""

from dataclasses import dataclass, field

import hii

ATTRIBUTES = {"nv": 1, "bs": 2, "rt": 4}
READ_ONLY = 0x2
CACHE_ONLY = 0x4
EFI_VARIABLE = 0x1000
NAME_LENGTH = 40

SPECIAL_ID_VALID = 0x1
SPECIAL_PATHS = 0x4
SPECIAL_WORDS = {"firmware-file": 0x2, "callback-first": 0x8}


@dataclass
class Field:
    """Bytes of a variable that a question stores, or that a `field` row names for the code."""

    name: str
    offset: int
    size: int
    is_question: bool
    where: str = ""
    default: bytes = b""


@dataclass
class Layout:
    """The named bytes of a variable: what the generated header of offsets lists."""

    name: str
    size: int
    fields: dict = field(default_factory=dict)

    def add(self, statement, name, offset, size, is_question=False, default=b""):
        if offset + size > self.size:
            raise statement.error(f"{name} does not fit {self.name}")
        if name in self.fields:
            raise statement.error(f"{name} is defined twice")
        added = Field(name, offset, size, is_question, statement.where, default)
        overlapping = [other for other in self.fields.values()
                       if offset < other.offset + other.size and other.offset < offset + size]
        # Two questions may show one setting; a field names bytes that nothing else names.
        fields = [other for other in overlapping if not (is_question and other.is_question)]
        if fields:
            raise statement.error(f"{name} overlaps {places(fields)} in {self.name}")
        check_one_setting(statement, self, added, overlapping)
        self.fields[name] = added


def places(fields):
    return " and ".join(f"{each.name} ({each.where})" for each in fields)


def check_one_setting(statement, layout, question, others):
    """Questions that share bytes show one setting, so they agree on where it lies and on the
    default: else one would move the other, and the later default would decide both."""
    def differs(kind, other):
        return getattr(question, kind) != getattr(other, kind)

    kinds = ("offset", "size", "default")
    clashes = [other for other in others if any(differs(kind, other) for kind in kinds)]
    if clashes:
        *most, last = [kind for kind in kinds if any(differs(kind, other) for other in clashes)]
        raise statement.error(
            f"{question.name} shares bytes of {layout.name} with {places(clashes)} but has "
            f"another {', '.join(most) + ' and ' if most else ''}{last}; questions that share "
            f"bytes have the same offset, size and default")


@dataclass
class Variable:
    name: str
    guid: str
    attributes: int
    store_id: int
    flags: int
    contents: bytearray  # As a new machine has it.
    index: int | None = None
    created: bool = False
    used: bool = False
    layout: Layout = None
    first_values: list = field(default_factory=list)  # The `bytes` rows.


@dataclass
class Special:
    guid: str
    flags: int
    special_id: int
    paths: str


def read_guid(statement, text, guids):
    try:
        hii.guid_bytes(guids.get(text, text))
    except ValueError:
        raise statement.error(f"{text} is not a GUID") from None
    return guids.get(text, text)


def read_variable(statement, guids, store_id):
    words = [*ATTRIBUTES, "read-only", "cache-only", "create", "buffer"]
    statement.allow(2, words, ["size", "index", "id"])
    flags = statement.flags({"read-only": READ_ONLY, "cache-only": CACHE_ONLY})
    if not flags & CACHE_ONLY and "buffer" not in statement.words:
        flags |= EFI_VARIABLE
    variable = Variable(
        name=statement.word(0, "a name"),
        guid=read_guid(statement, statement.word(1, "a GUID"), guids),
        attributes=statement.flags(ATTRIBUTES),
        store_id=statement.integer("id", store_id),
        flags=flags,
        contents=bytearray(statement.integer("size")),
        index=statement.integer("index") if "index" in statement.options else None,
        created="create" in statement.words,
    )
    if len(variable.name) >= NAME_LENGTH:
        raise statement.error(f"a name has at most {NAME_LENGTH - 1} characters")
    variable.layout = read_fields(statement, Layout(variable.name, len(variable.contents)))
    variable.first_values = statement.all("bytes")
    return variable


def set_first_values(variable):
    """`bytes 1 2 at=Name`: the first value of a field or a question, given by its name once the
    questions are placed, so that it moves with them."""
    for row in variable.first_values:
        row.allow(len(row.words), options=["at"])
        name, values = row.required("at"), [row.number(word) for word in row.words]
        if not all(0 <= value <= 0xFF for value in values):
            raise row.error("a byte is a number from 0 to 255")
        named = variable.layout.fields.get(name)
        if name[:1].isdigit():
            raise row.error("at= names a field or a question, which then moves with it")
        if not named:
            raise row.error(f"{variable.name} has no field or question named {name}")
        if len(values) != named.size:
            raise row.error(f"{name} has {named.size} bytes, and the row gives {len(values)}")
        variable.contents[named.offset : named.offset + named.size] = bytes(values)


def read_layout(statement):
    """`layout Name size=N`: the bytes of a variable that no form stores, named for the code."""
    statement.allow(1, options=["size"])
    return read_fields(statement, Layout(statement.word(0, "a name"), statement.integer("size")))


def read_fields(statement, layout):
    for row in statement.children:
        if row.keyword == "field":
            row.allow(1, options=["at", "size"])
            layout.add(row, row.word(0, "a name"), row.integer("at"), row.integer("size", 1))
        elif row.keyword != "bytes" or statement.keyword != "variable":
            raise row.error(f"{row.keyword} cannot stand in a {statement.keyword}")
    return layout


def read_engine_reads(statement, variables, layouts):
    """`reads Variable Name...`: bytes that the engine itself reads, which the forms must name."""
    statement.allow(len(statement.words))
    name = statement.word(0, "a variable")
    layout = variables[name].layout if name in variables else layouts.get(name)
    if not layout:
        raise statement.error(f"the engine reads {name}, which the forms do not declare")
    for each in statement.words[1:]:
        if each not in layout.fields:
            raise statement.error(f"the engine reads {each} of {name}, which the forms do not name")
    return layout.name, statement.words[1:]


def read_special(statement, guids):
    statement.allow(1, SPECIAL_WORDS, ["id", "paths"])
    paths = statement.options.get("paths", "")
    if len(paths) >= NAME_LENGTH:
        raise statement.error(f"the paths have at most {NAME_LENGTH - 1} characters in all")
    flags = statement.flags(SPECIAL_WORDS)
    flags |= (SPECIAL_ID_VALID if "id" in statement.options else 0) | (SPECIAL_PATHS if paths else 0)
    guid = read_guid(statement, statement.word(0, "a GUID"), guids)
    return Special(guid, flags, statement.integer("id", 0), paths)
