"""Iko Flash in the machine: from a USB drive, under Secure Boot, and from a capsule; and the user
profiles, which list their files the same way."""

import struct
import zlib

from emulator import qemu
from emulator.drive import MEBIBYTE
from harness import setup_bytes
from harness.machine import WAIT_FOR_EVER
from make_update_image import make_image
from test_setup import DIALOG, FORM, enter_setup, open_form, start_in_setup

DRIVER = qemu.FIRMWARE / "board" / "update" / "flash_driver.efi"
FILES = (312, 228, 972, 467)
DRIVES = (52, 228, 300, 467)
PROFILE_HEADER_SIZE = 28
VIA_STORAGE = (394, 400)


def open_drive(machine):
    open_form(machine, "Tool", "Iko Flash 3 Utility")
    machine.wait_for_text("via Internet")
    machine.screenshot("method")
    machine.click(*VIA_STORAGE)
    machine.click(*VIA_STORAGE)


def read_file(machine, name):
    machine.click_text(name, FILES)
    machine.wait_for_text("Do you want to read this file?", DIALOG)
    machine.click_text("Yes", DIALOG)


def boot_with_capsule(machine, capsule):
    (machine.scratch / "capsule").write_bytes(capsule)
    machine.board.settings["capsule"] = machine.scratch / "capsule"
    machine.add_driver("boot_mode")
    machine.power_on()


def test_an_update_from_a_usb_drive_resets_into_the_new_version(machine):
    machine.add_usb_drive({"update.CAP": make_image(DRIVER.read_bytes(), "nested")})
    start_in_setup(machine)
    open_drive(machine)
    machine.wait_for_text("update", FILES)
    machine.screenshot("files")
    read_file(machine, "update")
    machine.wait_for_text("Do you really want to update BIOS?")
    machine.wait_for_text("04/15/2019", DIALOG)
    machine.screenshot("question")
    machine.click_text("Yes", DIALOG)
    machine.wait_for_log("flash: update with options 0x40101 and mode 16")
    machine.press("esc", wait=False)
    machine.screenshot("progress")
    machine.wait_for_reset()
    enter_setup(machine)
    machine.wait_for_text("0810")


def test_secure_boot_runs_only_a_signed_flash_driver(machine):
    machine.enable_secure_boot()
    machine.add_usb_drive({"plain.CAP": make_image(DRIVER.read_bytes()),
                           "trusted.CAP": make_image(machine.signed(DRIVER).read_bytes())})
    start_in_setup(machine)
    open_drive(machine)
    starts = machine.log.count("flash: driver started")
    read_file(machine, "plain")
    machine.wait_for_text("Selected file is not a UEFI BIOS!", DIALOG)
    assert machine.log.count("flash: driver started") == starts
    machine.press("\n")
    read_file(machine, "trusted")
    machine.wait_for_text("Do you really want to update BIOS?")


def test_a_capsule_is_written_without_a_question(machine):
    boot_with_capsule(machine, make_image(DRIVER.read_bytes(), "capsule"))
    machine.wait_for_variable("RecordedFirmwareVersion", b"0810\0")
    machine.wait_until(lambda: machine.log.count("board: power on") > 1, "the reset")


def test_a_rejected_capsule_leaves_the_flash_page_usable(machine):
    machine.set_timeout(WAIT_FOR_EVER)
    machine.add_usb_drive({"update.CAP": make_image(DRIVER.read_bytes())})
    boot_with_capsule(machine, make_image(DRIVER.read_bytes(), "capsule", fail="check"))
    machine.wait_for_text("Update failed!", DIALOG)
    machine.press("\n")
    read_file(machine, "update")
    machine.wait_for_text("Do you really want to update BIOS?")
    machine.click_text("No", DIALOG)
    machine.press("esc")
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text_to_go("update", FILES)


def save_profile(machine, keys, question, name):
    machine.press(keys)
    machine.wait_for_text(question, DIALOG)
    machine.type(name + "\n")
    machine.wait_for_text("BIOS settings saved successfully!", DIALOG)
    machine.press("\n")


def test_profiles_are_listed_in_columns_saved_as_a_file_and_a_text_and_loaded_back(machine):
    stick = machine.add_usb_drive({"ab.CMO": b"7", "ba.CMO": bytes(1_234_567)})
    start_in_setup(machine)
    open_form(machine, "Tool", "User Profile")
    machine.wait_for_text("using a USB drive")
    # Names of the same width, after sizes of different widths.
    (short_x, _), (long_x, _) = (machine.wait_for_text(name, FILES) for name in ("ab", "ba"))
    assert abs(short_x - long_x) <= 2

    save_profile(machine, "f2", "Save as a new file", "mine")
    save_profile(machine, "ctrl+f2", "Save the current BIOS setting", "all")
    assert stick.files() == ["ab.CMO", "all_setting.txt", "ba.CMO", "mine.CMO"]
    text = stick.read("all_setting.txt")
    assert text.startswith(b"\xff\xfe")
    lines = text[2:].decode("utf-16-le").split("\r\n")
    assert lines[0].startswith("[20") and lines[-1] == ""
    assert "Overclock Tuner [Auto]" in lines

    machine.click_text("mine", FILES)
    machine.wait_for_text("Do you want to load the BIOS settings?", DIALOG)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text("BIOS settings loaded successfully!", DIALOG)
    machine.press("\n")
    machine.click_text("ab", FILES)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text("(File has been damaged)", DIALOG)
    machine.press("\n", "esc")
    machine.wait_for_text("Do you want to exit", DIALOG)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text("Iko Flash 3 Utility", FORM)


def settings_text(drive, name):
    """The lines of an exported settings text, without its time stamp."""
    return drive.read(f"{name}_setting.txt")[2:].decode("utf-16-le").split("\r\n")[1:]


def test_a_crafted_profile_changes_nothing_and_a_save_cut_short_keeps_the_older_file(machine):
    stick = machine.add_usb_drive()
    start_in_setup(machine)
    open_form(machine, "Tool", "User Profile")
    machine.wait_for_text("using a USB drive")
    # The second save of a name takes the first one's place, and leaves nothing beside it.
    save_profile(machine, "f2", "Save as a new file", "mine")
    save_profile(machine, "f2", "Save as a new file", "mine")
    save_profile(machine, "ctrl+f2", "Save the current BIOS setting", "before")
    machine.power_off()
    assert stick.files() == ["before_setting.txt", "mine.CMO"]

    # A change that the user may make, and a base clock beyond its 90 to 120 MHz, with the CRC
    # made right.
    profile = bytearray(stick.read("mine.CMO"))
    setup = setup_bytes.offsets("Setup")
    profile[PROFILE_HEADER_SIZE + setup["ClockTuner"]] = 1
    profile[PROFILE_HEADER_SIZE + setup["BaseClock"]] = 250
    profile[:4] = struct.pack("<I", zlib.crc32(profile[4:]))
    stick.write("crafted.CMO", bytes(profile))
    # Clusters of one sector, so that a profile needs more than the older file's one, and every
    # write to the free clusters after it fails. The filler keeps those apart from the directory,
    # and puts the older file at the end of a block of 128 sectors that the firmware may cache
    # as one.
    older = b"the older profile"
    worn = machine.add_usb_drive({"filler": bytes(368 * 512), "older.CMO": older},
                                 size=4 * MEBIBYTE, cluster_sectors=1)
    free = worn.clusters("older.CMO")[-1] + 1
    machine.board.failing_sectors[worn.image] = worn.cluster_sectors(range(free, free + 200))

    start_in_setup(machine)
    open_form(machine, "Tool", "User Profile")
    machine.click_text("USB 6", DRIVES)
    machine.click_text("crafted", FILES)
    machine.wait_for_text("Do you want to load the BIOS settings?", DIALOG)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text("(File has been damaged)", DIALOG)
    machine.screenshot("crafted")
    machine.press("\n")
    save_profile(machine, "ctrl+f2", "Save the current BIOS setting", "after")
    assert "Overclock Tuner [Auto]" in settings_text(stick, "after")
    assert settings_text(stick, "after") == settings_text(stick, "before")

    machine.click_text("USB 2", DRIVES)
    machine.wait_for_text("older", FILES)
    machine.press("f2")
    machine.wait_for_text("Save as a new file", DIALOG)
    machine.type("older\n")
    machine.wait_for_text("failed to save the profile", DIALOG)
    machine.screenshot("cut_short")
    machine.power_off()
    assert worn.read("older.CMO") == older
