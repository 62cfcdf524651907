"""The variables of a form set, and the records that make controls special."""

from dataclasses import dataclass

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
    for row in statement.all("bytes"):
        offset, values = row.integer("at"), bytes(row.number(word) for word in row.words)
        if offset + len(values) > len(variable.contents):
            raise row.error("the bytes do not fit the variable")
        variable.contents[offset : offset + len(values)] = values
    return variable


def read_special(statement, guids):
    statement.allow(1, SPECIAL_WORDS, ["id", "paths"])
    paths = statement.options.get("paths", "")
    if len(paths) >= NAME_LENGTH:
        raise statement.error(f"the paths have at most {NAME_LENGTH - 1} characters in all")
    flags = statement.flags(SPECIAL_WORDS)
    flags |= (SPECIAL_ID_VALID if "id" in statement.options else 0) | (SPECIAL_PATHS if paths else 0)
    guid = read_guid(statement, statement.word(0, "a GUID"), guids)
    return Special(guid, flags, statement.integer("id", 0), paths)
