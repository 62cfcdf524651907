"""Reads and writes the non-volatile variables in OVMF's flash image.

The store is walked as the firmware walks it, so that a variable written here lies where the
firmware looks for the next one, even after a power-off in the middle of the firmware's own write.
"""

import dataclasses
import struct
import uuid

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
NON_VOLATILE, BOOT_SERVICE, RUNTIME = 1, 2, 4

VOLUME_LENGTH = struct.Struct("<32xQ")  # The firmware volume's header, up to its length.
VOLUME_HEADER_SIZE = 0x48
STORE_SIZE = struct.Struct(f"<{VOLUME_HEADER_SIZE + 16}xI")  # After the store's signature GUID.
STORE_START = VOLUME_HEADER_SIZE + 0x1C  # After the headers of the volume and of the store.
HEADER = struct.Struct("<HBxI28xII16s")
STATE_OFFSET = 2
START_MARK = 0x55AA
ALIGNMENT = 4  # Of each variable's header.
ADDED, BEING_REPLACED, DELETED = 0x3F, 0x3E, 0x3C
ERASED, ERASED_WORD = 0xFF, 0xFFFFFFFF


class VariableStoreError(Exception):
    pass


def store_end(flash):
    """The offset just past the variables' room, which the store's header gives."""
    return VOLUME_HEADER_SIZE + STORE_SIZE.unpack_from(flash)[0]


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
        """Replaces the variable; empty data deletes it. The machine must be off.

        Only the bytes of the variables change: a store that would have to grow or shrink, or whose
        size is not its volume's, is refused and left as it was.
        """
        flash = self.path.read_bytes()
        volume_length, = VOLUME_LENGTH.unpack_from(flash)
        if len(flash) != volume_length:
            raise VariableStoreError(f"{self.path} is {len(flash)} bytes, but its firmware volume "
                                     f"is {volume_length}")
        variables, end, overrun = self._walk(flash)
        if overrun is not None:
            raise VariableStoreError(f"{self.path} is damaged: a variable at offset {overrun} "
                                     "runs past the store's end")
        changes = [(old.offset + STATE_OFFSET, bytes([DELETED])) for old in variables
                   if (old.name, old.guid) == (name, guid.upper())]
        if data:
            encoded = f"{name}\0".encode("utf-16-le")
            record = HEADER.pack(START_MARK, ADDED, attributes, len(encoded), len(data),
                                 uuid.UUID(guid).bytes_le) + encoded + data
            free = store_end(flash) - end
            if len(record) > free:
                raise VariableStoreError(f"no room for {name} in {self.path}: it takes "
                                         f"{len(record)} bytes, and {free} are free")
            changes.append((end, record))
        with self.path.open("r+b") as stream:
            for offset, new in changes:
                stream.seek(offset)
                stream.write(new)

    @staticmethod
    def _walk(flash):
        """The stored variables, the offset where the firmware adds the next one, and the offset
        of a variable whose sizes run past the store's end, which ends the walk, or None.

        The firmware writes a header with its state erased and only then marks it valid, so a
        header switched off before that counts as a header alone, whatever its sizes hold.
        """
        variables, offset, end = [], STORE_START, store_end(flash)
        while offset + HEADER.size <= end:
            mark, state, attributes, name_size, size, guid = HEADER.unpack_from(flash, offset)
            if mark != START_MARK:
                break
            if state == ERASED or ERASED_WORD in (attributes, name_size, size):
                name_size = size = 0
            name_at = offset + HEADER.size
            data_at = name_at + name_size
            if data_at + size > end:
                return variables, offset, offset
            if state in (ADDED, BEING_REPLACED):
                variables.append(Variable(flash[name_at:data_at - 2].decode("utf-16-le"),
                                          str(uuid.UUID(bytes_le=guid)).upper(), attributes,
                                          bytes(flash[data_at:data_at + size]), offset))
            offset = (data_at + size + ALIGNMENT - 1) & ~(ALIGNMENT - 1)
        return variables, offset, None
