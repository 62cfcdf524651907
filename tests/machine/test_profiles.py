"""User profiles in the machine: a profile saved here loads after what the firmware keeps itself
has changed, across the next firmware and back, and over an older file on a full stick."""

import re
import struct
import zlib

from emulator.drive import MEBIBYTE
from emulator.qemu import BOARD_VOLUMES
from harness import setup_bytes
from harness.variable_store import BOOT_SERVICE, NON_VOLATILE
from test_firmware_update import FILES, PROFILE_HEADER_SIZE, save_profile
from test_iko_mode import FAN_SETTINGS, PROFILES, chart_point, fan_writes, open_fan
from test_online_update import VIA_INTERNET, choose
from test_setup import (DIALOG, FORM, NEXT_FIRMWARE, NEXT_SETUP_BYTES, SETUP_BYTES, SETUP_GUID,
                        enable_csm, enter_setup, open_form, start_in_setup)

ENTER_IKO_UPDATE_GUID = "96569704-FCF8-4D11-9972-95C0E1FF65B7"
NETWORK_STACK_GUID = "D1405D16-7AFC-4695-BB12-41459D3695A2"
CSM_OFF = 2  # Of Launch CSM, and of the state that the save works out from it.
DC_DRIVE = 3  # Of a fan's control, and of the drive that it keeps at full speed.
# The drive that Chassis Fan 1 keeps at full speed: the third byte of its settings, after the
# CPU fan's eighteen.
CHASSIS_1_DRIVE = 18 + 2
LOADED = "BIOS settings loaded successfully!"


def open_profiles(machine):
    open_form(machine, "Tool", "User Profile")
    machine.wait_for_text("using a USB drive")


def load_profile(machine, name, message=LOADED):
    machine.click_text(name, FILES)
    machine.wait_for_text("Do you want to load the BIOS settings?", DIALOG)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text(message, DIALOG)
    machine.screenshot(f"loaded_{name}")
    machine.press("\n")


def leave_profiles(machine):
    machine.press("esc")
    machine.wait_for_text("Do you want to exit", DIALOG)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text_to_go("Do you want to exit", DIALOG)


def save_and_reset(machine):
    machine.press("f10")
    machine.wait_for_text("Save configuration and reset?", DIALOG)
    machine.press("\n")
    machine.wait_for_reset()


def test_a_profile_loads_after_the_csm_a_fan_and_the_network_have_changed(machine):
    machine.add_usb_drive()
    start_in_setup(machine)
    open_profiles(machine)
    save_profile(machine, "f2", "Save as a new file", "mine")
    leave_profiles(machine)
    enable_csm(machine)
    save_and_reset(machine)
    assert machine.variable("Setup", SETUP_GUID)[SETUP_BYTES["CsmState"]] != CSM_OFF
    enter_setup(machine)
    open_profiles(machine)
    load_profile(machine, "mine")
    leave_profiles(machine)

    # The drive that the fan page keeps for Full Speed changes with Turbo.
    open_fan(machine, "CHA1 FAN")
    before = len(machine.log)
    machine.click_text("Turbo", PROFILES)
    machine.wait_until(lambda: fan_writes(machine, before), "the fan to be programmed")
    machine.press("esc")
    open_profiles(machine)
    load_profile(machine, "mine")
    leave_profiles(machine)
    save_and_reset(machine)
    setup, fans = machine.variable("Setup", SETUP_GUID), machine.variable("Duvo", SETUP_GUID)
    assert (setup[SETUP_BYTES["LaunchCsm"]], setup[SETUP_BYTES["CsmState"]]) == (CSM_OFF, CSM_OFF)
    assert fans[FAN_SETTINGS["Chassis1FanProfile"]] == 0

    # Yes to the update from the Internet switches the network on, which the option ROM policy
    # follows, and resets into the update; the test leaves the update out of the next start.
    enter_setup(machine)
    open_form(machine, "Tool", "Iko Flash 3 Utility")
    choose(machine, VIA_INTERNET, "update method")
    machine.wait_for_text("network-related", DIALOG)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_reset()
    machine.power_off()
    assert machine.variable("Setup", SETUP_GUID)[SETUP_BYTES["NetworkRomPolicy"]] == 6
    machine.set_variable("EnterIkoUpdate", b"\0", ENTER_IKO_UPDATE_GUID,
                         NON_VOLATILE | BOOT_SERVICE)
    start_in_setup(machine)
    open_profiles(machine)
    load_profile(machine, "mine")


def test_a_profile_goes_to_the_next_firmware_and_back(machine):
    def open_power_form():
        open_form(machine, "Advanced", "Power Management")
        machine.wait_for_text("After Power Loss", FORM)

    machine.add_usb_drive()
    start_in_setup(machine)
    open_power_form()
    machine.click_text("Stay off", FORM)
    machine.click_text("Power on")
    machine.wait_for_text_to_go("Stay off", FORM)
    open_profiles(machine)
    save_profile(machine, "f2", "Save as a new file", "mine")
    machine.power_off()

    # Wake on Keyboard, which the profile's firmware did not have, keeps its default.
    machine.use_volumes({name: (NEXT_FIRMWARE / name).read_bytes() for name in BOARD_VOLUMES})
    start_in_setup(machine)
    open_profiles(machine)
    load_profile(machine, "mine")
    save_profile(machine, "f2", "Save as a new file", "next")
    leave_profiles(machine)
    save_and_reset(machine)
    setup = machine.variable("Setup", SETUP_GUID)
    wake_on_keyboard = setup[NEXT_SETUP_BYTES["WakeOnKeyboard"]]
    assert (setup[NEXT_SETUP_BYTES["PowerLoss"]], wake_on_keyboard) == (1, 1)
    machine.power_off()

    # The next firmware's profile brings here the settings that this firmware knows, on a machine
    # that has never run the next firmware.
    machine.use_volumes({})
    setup = bytearray(setup)
    setup[SETUP_BYTES["PowerLoss"]] = setup[NEXT_SETUP_BYTES["WakeOnKeyboard"]] = 0
    machine.set_variable("Setup", bytes(setup), SETUP_GUID)
    start_in_setup(machine)
    open_profiles(machine)
    load_profile(machine, "next")
    leave_profiles(machine)
    open_power_form()
    machine.wait_for_text("Power on", FORM)
    machine.screenshot("next_profile_here")


def free_bytes(drive):
    """What the drive's file system has left."""
    listing = drive._mtools("mdir", "-a", "::").decode()
    return int(re.search(r"([\d ]+) bytes free", listing)[1].replace(" ", ""))


def test_a_profile_saved_over_an_older_one_on_a_full_stick_takes_its_room(machine):
    older, small = bytes(range(256)) * 16, b"the older profile"
    stick = machine.add_usb_drive({"older.CMO": older, "small.CMO": small}, size=4 * MEBIBYTE,
                                  cluster_sectors=1)
    stick.write("filler", bytes(free_bytes(stick)))
    assert free_bytes(stick) == 0
    start_in_setup(machine)
    open_profiles(machine)
    machine.press("f2")
    machine.wait_for_text("Save as a new file", DIALOG)
    machine.type("small\n")
    machine.wait_for_text("out of resources", DIALOG)
    machine.screenshot("full")
    machine.press("\n")
    save_profile(machine, "f2", "Save as a new file", "older")
    machine.power_off()
    assert stick.read("small.CMO") == small
    profile = stick.read("older.CMO")
    assert len(profile) > PROFILE_HEADER_SIZE
    assert struct.unpack_from("<I", profile)[0] == zlib.crc32(profile[4:])
    assert stick.files() == ["filler", "older.CMO", "small.CMO"]


# Settings of every kind, on several pages, and the fan page's own manual curve and drive.
ROUND_TRIP = {
    "Setup": {"AssetTag": "ROUND".encode("utf-16-le"), "CoreVoltageOffset": struct.pack("<h", -35),
              "NoExecute": b"\0", "PowerLoss": b"\1", "PerformanceMode": b"\2",
              "WakeOnAlarm": b"\1"},
    "Duvo": {"Chassis1FanControl": bytes([DC_DRIVE]), "Chassis1FanProfile": b"\3",
             "Chassis1FanDcLowerTemperature": bytes([25]), "Chassis1FanDcLowerDuty": bytes([55]),
             "CpuFanUpperDuty": bytes([90])},
    "NetworkStackVar": {"NetworkBoot": b"\0"},
}


def test_every_setting_comes_back_from_a_profile_after_the_defaults(machine):
    machine.add_usb_drive()
    machine.boot_to_setup()
    machine.power_off()
    stored = {}
    for variable, values in ROUND_TRIP.items():
        guid = NETWORK_STACK_GUID if variable == "NetworkStackVar" else SETUP_GUID
        data = bytearray(machine.variable(variable, guid))
        for name, value in values.items():
            offset = setup_bytes.offsets(variable)[name]
            data[offset:offset + len(value)] = value
        if variable == "Duvo":
            data[CHASSIS_1_DRIVE] = DC_DRIVE
        attributes = machine.find_variable(variable, guid).attributes
        machine.set_variable(variable, bytes(data), guid, attributes)
        stored[variable] = (guid, bytes(data))

    start_in_setup(machine)
    open_profiles(machine)
    save_profile(machine, "f2", "Save as a new file", "all")
    leave_profiles(machine)
    machine.press("f5")
    machine.wait_for_text("Load Optimized Defaults?", DIALOG)
    machine.press("\n")
    machine.wait_for_text_to_go("Load Optimized Defaults?", DIALOG)
    open_profiles(machine)
    load_profile(machine, "all")
    leave_profiles(machine)
    save_and_reset(machine)
    for variable, values in ROUND_TRIP.items():
        guid, data = stored[variable]
        now = machine.variable(variable, guid)
        for name in values:
            offset = setup_bytes.offsets(variable)[name]
            assert now[offset:offset + len(values[name])] == values[name], name
    assert machine.variable("Duvo", SETUP_GUID)[CHASSIS_1_DRIVE] == DC_DRIVE

    enter_setup(machine)
    open_fan(machine, "CHA1 FAN")
    machine.wait_for_screen(lambda screen: screen.getpixel(chart_point(25, 55))[:3] == (255, 0, 0),
                            "the manual curve's lower point")
    machine.screenshot("round_trip_curve")
