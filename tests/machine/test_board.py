"""What the reference board supplies around the setup driver."""

import struct

from emulator.drive import DEFAULT_LOADER
from emulator.qemu import FIRMWARE
from harness.load_options import ucs2
from harness.machine import BOOT_FLOW, application

DRIVER_LOADED = f"board: loading the setup driver[^\0]*{BOOT_FLOW}"


def boot_options(machine):
    order = machine.variable("BootOrder") or b""
    return [machine.variable(f"Boot{number:04X}") for number, in struct.iter_unpack("<H", order)]


def test_console_and_variable_services(machine):
    machine.boot_application("board_probe")
    machine.wait_for_log(DRIVER_LOADED)
    machine.wait_for_log("PlatformLangCodes en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR$")
    machine.wait_for_log("PlatformLang en-US$")
    machine.wait_for_log("indications Success")
    machine.wait_for_log("locked: Access Denied, Not Ready")
    machine.wait_for_log("key 0 79 0$")
    machine.wait_for_log(r"probe: ready\n\(repeated 2 times\)\nprobe: reading keys")
    assert machine.screenshot().size == (1024, 768)
    assert machine.console()[29] == " " * 90 + "100x31"

    machine.press("A", "ctrl+f2")
    machine.wait_for_log("key 0 41 ")
    machine.wait_for_log("key c 0 80000008")

    # OVMF has put its own language back by the time the board runs again.
    machine.reset()
    machine.wait_for_log("PlatformLang zh-cht$")
    assert machine.variable("DriverOrder") is None


def test_each_bootable_partition_has_one_option(machine):
    machine.add_disk({"readme.txt": b"nothing to boot"})
    machine.add_disk({DEFAULT_LOADER: application("test_loader")})
    machine.add_usb_drive({DEFAULT_LOADER: application("test_loader")})
    machine.set_timeout(0xFFFF)
    machine.boot()
    options = boot_options(machine)
    disk, = (option for option in options if ucs2("UEFI OS") in option)
    assert len(options) == 2
    assert not [variable for variable in machine.store.all() if variable.name.startswith("Key0")]

    machine.power_off()
    machine.board.usb_drives.clear()
    machine.boot()
    assert boot_options(machine) == [disk]
    assert machine.variable("Timeout") == b"\xff\xff"


def test_a_new_machine_boots_grub_by_itself(machine):
    machine.add_disk({DEFAULT_LOADER: FIRMWARE / "grub.efi"})
    machine.boot()
    machine.wait_for_console("Restart into the firmware's setup")
    machine.wait_for_text("GNU GRUB")


def test_the_driver_starts_with_secure_boot_on(machine):
    machine.enable_secure_boot()
    machine.add_boot_option(1, machine.signed(application("test_loader")))
    machine.set_timeout(0)
    machine.power_on()
    machine.wait_for_log(DRIVER_LOADED)
    machine.wait_for_log("loader: started as Boot0001")
    assert "loader: SecureBoot [01]" in machine.wait_for_log("[^\0]*?loader: returning")[0]


def test_the_board_comes_in_by_the_data_port_without_direct_memory_access(machine):
    # The board's volumes, a given volume and the settings all come by the data port then.
    machine.use_screen(1024, 768)  # The ramfb display needs direct memory access.
    machine.qemu_arguments += ["-global", "fw_cfg_io.dma_enabled=off"]
    machine.boot()
    assert machine.screenshot().size == (1024, 768)
