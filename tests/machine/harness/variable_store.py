"""Reads and writes the non-volatile variables in OVMF's flash image."""

import dataclasses
import struct
import uuid

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
NON_VOLATILE, BOOT_SERVICE, RUNTIME = 1, 2, 4

STORE_START = 0x48 + 0x1C  # After the headers of the volume and of the store.
HEADER = struct.Struct("<HBxI28xII16s")
STATE_OFFSET = 2
START_MARK = 0x55AA
ADDED, BEING_REPLACED, DELETED = 0x3F, 0x3E, 0x3C


@dataclasses.dataclass
class Variable:
    name: str
    guid: str
    attributes: int
    data: bytes
    offset: int = 0


class VariableStore:
    def __init__(self, path):
        self.path = path

    def find(self, name, guid=None):
        """The variable of that name, under any vendor GUID unless one is given, or None."""
        matches = [variable for variable in self.all()
                   if variable.name == name and (guid is None or variable.guid == guid.upper())]
        return matches[-1] if matches else None

    def all(self):
        return self._walk(self.path.read_bytes())[0]

    def write(self, name, guid, attributes, data):
        """Replaces the variable; empty data deletes it. The machine must be off."""
        flash = bytearray(self.path.read_bytes())
        variables, end = self._walk(flash)
        for old in variables:
            if (old.name, old.guid) == (name, guid.upper()):
                flash[old.offset + STATE_OFFSET] = DELETED
        if data:
            encoded = f"{name}\0".encode("utf-16-le")
            record = HEADER.pack(START_MARK, ADDED, attributes, len(encoded), len(data),
                                 uuid.UUID(guid).bytes_le) + encoded + data
            flash[end:end + len(record)] = record
        self.path.write_bytes(flash)

    @staticmethod
    def _walk(flash):
        variables, offset = [], STORE_START
        while offset + HEADER.size <= len(flash):
            mark, state, attributes, name_size, size, guid = HEADER.unpack_from(flash, offset)
            if mark != START_MARK:
                break
            name_at = offset + HEADER.size
            data_at = name_at + name_size
            if state in (ADDED, BEING_REPLACED):
                variables.append(Variable(flash[name_at:data_at - 2].decode("utf-16-le"),
                                          str(uuid.UUID(bytes_le=guid)).upper(), attributes,
                                          bytes(flash[data_at:data_at + size]), offset))
            offset = (data_at + size + 3) & ~3
        return variables, offset
