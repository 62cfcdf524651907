"""The machine tests' next firmware is the board's forms with one more setting. It must never turn a
board maker's valid forms into an error, nor report their mistakes a second time."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest
from emulator.qemu import FIRMWARE
from test_form_bytes import offset as offset_of

ROOT = Path(__file__).parents[2]
GUEST = ROOT / "tests/machine/guests/next_board/add_setting.py"
POWER_PAGE = "board/forms/pages/advanced.form"
ANCHOR = '    help "Uses least power while off. Only the power button starts the machine then."\n'
FREE = 0  # The reference board's first byte of "Setup" that its layout does not name.


def next_forms(tmp_path, setting):
    """Runs the guest on the board's forms with the board maker's `setting` in place of the help
    of Low Standby Power, and the header of the copy's named bytes."""
    root = tmp_path / "root"
    shutil.copytree(ROOT / "board/forms", root / "board/forms")
    shutil.copytree(ROOT / "engine/base", root / "engine/base",
                    ignore=shutil.ignore_patterns("*.cpp", "*.h"))
    page = root / POWER_PAGE
    text = page.read_text()
    assert ANCHOR in text
    page.write_text(text.replace(ANCHOR, setting, 1))
    copy = tmp_path / "copy"
    environment = {**os.environ, "PYTHONPATH": str(ROOT / "tools")}
    subprocess.run([sys.executable, GUEST, root, copy], check=True, env=environment)
    output = tmp_path / "generated/setup_forms"
    output.parent.mkdir()
    subprocess.run([sys.executable, ROOT / "tools/compile_forms.py",
                    copy / "board/forms/setup.form", output, "--translations",
                    copy / "board/forms/strings"], check=True)
    return (tmp_path / "generated/setup_forms_bytes.h").read_text()


@pytest.mark.parametrize("setting, offset", [
    (ANCHOR, FREE),
    # A free byte of the reference board, which a board maker's new setting may take.
    (f'{ANCHOR}  checkbox WakeOnMouse "Wake on Mouse" at=Setup:146 default=off\n', FREE),
    # The board maker takes the byte that the guest would have taken.
    (f'{ANCHOR}  checkbox WakeOnMouse "Wake on Mouse" at=Setup:{FREE} default=off\n', FREE + 1),
    # A Power page of the board's own: the setting goes elsewhere, and the build goes on.
    ('    help "Uses least power while off."\n', FREE),
])
def test_the_next_firmware_adds_its_setting_on_a_byte_that_the_board_leaves_free(tmp_path, setting,
                                                                                 offset):
    assert offset_of(next_forms(tmp_path, setting), "Setup", "WakeOnKeyboard") == offset


def test_the_boards_own_forms_are_compiled_before_the_next_firmwares_copy():
    """A mistake in them then stops the build once, named in the board's own file."""
    query = subprocess.run(["ninja", "-C", FIRMWARE, "-t", "query",
                            "tests/machine/guests/next_board/generated/forms/setup_forms.hii"],
                           capture_output=True, text=True, check=True).stdout
    assert "|| board/forms/compile_setup_forms" in query, query
