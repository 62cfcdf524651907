"""Drive passwords, driver health and the Secure Boot key stores in the machine."""

import hashlib

from harness.machine import WAIT_FOR_EVER, application
from test_setup import DIALOG, FORM, confirm_on_exit_tab, enter_setup, open_form, start_in_setup

BOARD_GUID = "6B1D52C4-8E0F-4A37-B9D2-5C7E31A0F846"
AS_SENT = b"SECRET".ljust(32, b"\0")


def scan_for(machine, number, secret):
    inverted = bytes(byte ^ 0xFF for byte in secret)
    machine.add_boot_option(number, application("memory_scan"), optional_data=inverted)


def put_the_boot_disk_on_port_2(machine):
    machine.qemu_arguments += ["-global", "ide-hd.model=ABC 123"]
    machine.add_disk()
    machine.add_disk()


def test_a_drive_password_is_set_asked_for_and_forgotten(machine):
    put_the_boot_disk_on_port_2(machine)
    scan_for(machine, 1, "Enter User password:".encode("utf-16-le"))  # Shows that the scan finds.
    scan_for(machine, 2, AS_SENT[:16])
    scan_for(machine, 3, "secret\0\0".encode("utf-16-le"))
    start_in_setup(machine)
    open_form(machine, "Main", "Security", "P2:ABC 123", "Set User Password")
    machine.wait_for_text("Create New Password", DIALOG)
    machine.type("secret\nsecret\n\n")
    digests = hashlib.sha256(AS_SENT).digest() + bytes(32)
    machine.wait_for_variable("DriveSecurity2", digests, BOARD_GUID)
    machine.wait_for_text("Security Enabled", FORM)
    machine.screenshot("drive")

    machine.power_off()
    machine.set_timeout(0)
    machine.power_on()
    machine.wait_for_console("Enter User password:")
    machine.wait_for_console("P2:ABC 123")
    machine.wait_for_console("Press ESC To Enter Master Password")
    machine.screenshot("prompt")
    machine.type("secret\n")
    machine.wait_for_log("board: DriveSecurity2 is frozen")
    machine.wait_for_log(r"scan: [1-9]\d* copies")
    for _ in range(2):
        assert machine.wait_for_log(r"scan: (\d+) copies")[1] == "0"


def test_what_a_new_drive_password_changed_is_reviewed_and_logged(machine):
    put_the_boot_disk_on_port_2(machine)
    machine.add_boot_option(1, application("test_loader"))
    start_in_setup(machine)
    open_form(machine, "Main", "Security", "P2:ABC 123")
    machine.wait_for_text("Security Supported", FORM)
    machine.press("f10")
    machine.wait_for_text("You have not made any changes", DIALOG)
    machine.press("esc")
    machine.click_text("Set User Password", FORM)
    machine.wait_for_text("Create New Password", DIALOG)
    machine.type("secret\nsecret\n\n")
    machine.wait_for_text_to_go("Create New Password", DIALOG)

    machine.press("f10")
    machine.wait_for_text("Security Enabled [No]->[Yes]", DIALOG)
    machine.screenshot("review")
    machine.press("\n")
    machine.wait_for_console("Enter User password:")  # After the reset.
    log = machine.variable("BiosEventLog").decode("utf-16le").split("\0")
    assert "Security Enabled [No]->[Yes]" in log and "User Password Set [No]->[Yes]" in log
    assert not any(line.startswith("Security Supported") for line in log)


def test_the_boot_goes_on_without_a_drive_that_stays_locked(machine):
    machine.add_boot_option(1, application("test_loader"))
    digests = b"".join(hashlib.sha256(text.ljust(32, b"\0")).digest() for text in (b"U", b"M"))
    machine.set_variable("DriveSecurity0", digests, BOARD_GUID, attributes=3)
    machine.set_timeout(0)
    machine.power_on()
    for prompt in ["Enter User password:"] * 3 + ["Enter Master password:"] * 2:
        machine.wait_for_console(prompt)
        machine.type("x\n")
        machine.wait_for_console("Invalid Password")
        last_message = "".join(machine.console())
        machine.press("\n")
    assert "Invalid Password. HDD is Locked" in last_message
    machine.wait_for_log("error 0x03051004")
    machine.wait_for_text("System Language", FORM)
    assert "loader: started" not in machine.log


def test_key_stores_and_driver_health(machine):
    machine.enable_secure_boot()
    machine.set_timeout(WAIT_FOR_EVER)
    machine.boot()
    enter_setup(machine)
    confirm_on_exit_tab(machine, "Load Optimized Defaults", "Load Optimized Defaults?")
    open_form(machine, "Boot", "Secure Boot")
    machine.wait_for_text("Platform Key", FORM)
    machine.screenshot("key_stores")
    assert machine.variable("SecureVarPresent") == bytes([1, 0, 0, 1, 1, 1])

    open_form(machine, "Advanced", "Driver Health", "Sensor Hub Driver", "Sensor Controller")
    machine.wait_for_text("The sensors are calibrated", DIALOG)
    assert machine.variable("DrvHealthCtrlCnt") == (2).to_bytes(8, "little")
    machine.press("\n")
    machine.wait_for_text("Healthy", FORM)
    machine.screenshot("controllers")
