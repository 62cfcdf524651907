"""The harness's variable store after a power-off in the middle of the firmware's own write."""

import shutil
import struct
import uuid

import pytest
from emulator import qemu
from harness.machine import WAIT_FOR_EVER
from harness.variable_store import (ADDED, ALIGNMENT, BOOT_SERVICE, ERASED, GLOBAL, HEADER,
                                    NON_VOLATILE, START_MARK, STORE_START, VariableStore,
                                    VariableStoreError, store_end)

HEADER_VALID_ONLY = 0x7F  # What the firmware marks a whole header before it writes the name.
NAME = "Lang\0".encode("utf-16-le")
DATA = b"eng"
RECORD_END = (HEADER.size + len(NAME) + len(DATA) + ALIGNMENT - 1) & ~(ALIGNMENT - 1)
TIMEOUT = struct.pack("<H", WAIT_FOR_EVER)

# How far the firmware had come with a variable when the machine was switched off, and where it
# adds the next one, from the store's start. Until the header is marked valid its sizes count for
# nothing, however much of it is written.
SWITCHED_OFF = {
    "before its first byte": (0, ERASED, 0),
    "after its mark": (5, ERASED, HEADER.size),
    "after its header": (HEADER.size, ERASED, HEADER.size),
    "after part of its name": (HEADER.size + 4, HEADER_VALID_ONLY, RECORD_END),
}


def begin_variable(path, written, state, data_size=len(DATA)):
    """Leaves the first bytes of a variable's record in a new store, the rest still erased."""
    record = HEADER.pack(START_MARK, state, NON_VOLATILE | BOOT_SERVICE, len(NAME), data_size,
                         uuid.UUID(GLOBAL).bytes_le) + NAME + DATA
    with path.open("r+b") as stream:
        stream.seek(STORE_START)
        stream.write(record[:written])


@pytest.fixture
def store(tmp_path):
    path = tmp_path / "variables.fd"
    shutil.copyfile(qemu.OVMF_VARIABLES, path)
    return VariableStore(path)


@pytest.mark.parametrize("written, state, next_variable", SWITCHED_OFF.values(), ids=SWITCHED_OFF)
def test_a_variable_goes_where_the_firmware_adds_the_next_one(store, written, state, next_variable):
    begin_variable(store.path, written, state)
    store.write("Timeout", GLOBAL, NON_VOLATILE | BOOT_SERVICE, TIMEOUT)
    assert store.path.stat().st_size == qemu.OVMF_VARIABLES.stat().st_size
    assert store.find("Timeout").offset == STORE_START + next_variable
    assert store.find("Timeout").data == TIMEOUT


def grow(store):
    with store.path.open("ab") as stream:
        stream.write(b"\xff" * 78)


def fill(store):
    """Leaves 40 bytes free."""
    used = STORE_START + HEADER.size + len("Filler\0") * 2
    store.write("Filler", GLOBAL, NON_VOLATILE, b"\0" * (store_end(store.path.read_bytes()) - used - 40))


def sizes_past_the_end(store):
    begin_variable(store.path, HEADER.size, ADDED, data_size=0x100000)


@pytest.mark.parametrize("damage, message", [
    (grow, r"is 540750 bytes, but its firmware volume is 540672"),
    (fill, r"no room for Timeout in .*: it takes 78 bytes, and 40 are free"),
    (sizes_past_the_end, r"is damaged: a variable at offset 100 runs past the store's end"),
], ids=["grown", "full", "damaged"])
def test_a_write_that_the_store_cannot_hold_is_refused_and_changes_nothing(store, damage, message):
    damage(store)
    before = store.path.read_bytes()
    with pytest.raises(VariableStoreError, match=message):
        store.write("Timeout", GLOBAL, NON_VOLATILE | BOOT_SERVICE, TIMEOUT)
    assert store.path.read_bytes() == before


@pytest.mark.parametrize("switched_off", ["after its mark", "after its header"])
def test_the_firmware_takes_a_variable_set_after_it_was_switched_off_in_a_write(machine,
                                                                                 switched_off):
    written, state, _ = SWITCHED_OFF[switched_off]
    begin_variable(machine.board.variables, written, state)
    machine.set_timeout(WAIT_FOR_EVER)
    machine.boot()
    assert machine.variable("Timeout") == TIMEOUT
