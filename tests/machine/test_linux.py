"""A real operating system, started by the boot flow."""

import re
import struct

from harness import linux
from harness.machine import application
from harness.variable_store import GLOBAL
from test_boot_flow import (ENGINE_SETUP, NATIVE_LOGO, PASSWORD_PROMPT, SETUP_ENTERED, encoded,
                            enter_password, launches, set_up, use_plain_logo)
from test_setup import FORM, confirm_on_exit_tab, enter_setup, open_form

LOADER_STARTED = "progress 0x03051001"
LINUX_TIMEOUT = 300
PASSWORD = "secret"
ATTRIBUTES_SIZE = 4  # Linux puts them before a variable's data.


def test_linux_sees_what_setup_arranged_and_asks_for_setup(machine):
    set_up(machine, NATIVE_LOGO)
    use_plain_logo(machine)
    machine.add_boot_option(1, application("test_loader"), "Loader")
    machine.add_disk(linux.disk_files(machine.scratch))
    machine.boot()
    enter_setup(machine)
    first, second, *rest = re.findall(b"..", machine.variable("BootOrder"), re.DOTALL)
    open_form(machine, "Boot")
    machine.click_text("Boot Option #1", FORM)
    machine.press("+")
    confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
    machine.wait_for_log(LOADER_STARTED)
    machine.power_off()

    set_up(machine, NATIVE_LOGO, administrator=PASSWORD, timeout=0)
    machine.power_on()
    machine.wait_until(lambda: "init: done" in machine.serial, "Linux to run its program",
                       LINUX_TIMEOUT)
    seen = {name: bytes.fromhex(data)
            for name, data in re.findall(r"init: (\S+) \[(\w*)\]", machine.serial)}
    assert not launches(machine)
    order = seen[f"BootOrder-{GLOBAL.lower()}"][ATTRIBUTES_SIZE:]
    assert order == b"".join([second, first, *rest])
    assert seen[f"BootCurrent-{GLOBAL.lower()}"][ATTRIBUTES_SIZE:] == second

    assert machine.variable("ORUVSKSetup")[ENGINE_SETUP["AdministratorPassword"]] == encoded(PASSWORD)
    assert not [name for name in seen if name.startswith("ORUVSKSetup")]
    assert not [name for name, data in seen.items() if encoded(PASSWORD)[:12] in data]

    # The kernel offers the picture only when it has accepted the table.
    assert len(seen["BGRT"]) == 56 and sum(seen["BGRT"]) % 256 == 0
    assert [int(seen[name]) for name in ("status", "xoffset", "yoffset")] == [1, 307, 140]
    assert struct.unpack_from("<2s16xii", seen["image"]) == (b"BM", 409, 307)

    machine.wait_for_log(PASSWORD_PROMPT)
    enter_password(machine, PASSWORD)
    machine.wait_for_log(SETUP_ENTERED)
    machine.wait_for_text("System Language", FORM)
    assert machine.variable("OsIndications") == bytes(8)
