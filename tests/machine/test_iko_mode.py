"""Iko Mode and fan control in the machine, over the board's simulated sensors."""

import re

from harness import load_options, setup_bytes
from harness.machine import POWER_ON, WAIT_FOR_EVER, application
from test_firmware_update import FILES, save_profile

SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
OVERCLOCKING = "VARSTORE_OCMR_SETTINGS_NAME"
OPTIMAL, POWER_SAVING = map(setup_bytes.offsets(OVERCLOCKING).get, ("OptimalTuning", "PowerSaving"))
SETUP_BYTES = setup_bytes.offsets("Setup")
FAN_SETTINGS = setup_bytes.offsets("Duvo")
START_IN_IKO_MODE, PERFORMANCE_MODE = SETUP_BYTES["StartMode"], SETUP_BYTES["PerformanceMode"]
WARNING = (0xFF, 0x10, 0x10)

INFORMATION = (8, 86, 298, 210)
HISTORY = (314, 120, 514, 200)
STORAGE = (368, 216, 720, 434)
MEMORY_PROFILE = (8, 360, 361, 500)
FAN_SPEEDS = [(200, top, 352, top + 62) for top in (478, 548, 618)]
TUNING = (727, 86, 1024, 314)
BOOT_LIST = (727, 380, 1024, 630)
SIDE_PANEL = (844, 80, 1024, 700)
FAN_LIST = (100, 230, 270, 420)
PROFILES = (300, 580, 760, 610)
FAN_BUTTONS = (400, 635, 850, 680)
DIALOG = (0, 94, 1024, 704)
TABS = (0, 81, 837, 110)
FORM = (0, 111, 837, 577)
CPU_FAN_LINK = (0, 415, 837, 455)
CHASSIS_FAN_1_LINK = (0, 455, 837, 495)
RIGHT_ARROW = (996, 287)


def open_dashboard(machine):
    machine.press("delete")
    machine.wait_for_text("Iko System Tuning", TUNING)


def start_in_iko_mode(machine):
    machine.set_timeout(WAIT_FOR_EVER)
    machine.boot()
    setup = bytearray(machine.variable("Setup", SETUP_GUID))
    machine.power_off()
    setup[START_IN_IKO_MODE] = 1
    machine.set_variable("Setup", bytes(setup), SETUP_GUID)
    machine.boot()
    open_dashboard(machine)


def save(machine):
    machine.press("f10")
    machine.click_text("Ok", DIALOG)
    machine.wait_for_reset()


def has_color(image, box, color):
    return color in image.crop(box).convert("RGB").getdata()


def open_fan(machine, name):
    machine.press("f6")
    machine.click_text(name, FAN_LIST)
    machine.wait_for_text("PWM", (700, 195, 840, 240))


def fan_writes(machine, since=0):
    return re.findall(r"fan: (\d:\w\w=\w\w)", machine.log[since:])


def chart_point(degrees, percent):
    return 335 + round(degrees * 4.95), 500 - round(percent * 2.46)


def test_the_dashboard_shows_the_board_and_its_drive(machine):
    machine.board.settings |= {"cpu-temperature": "851", "cpu-fan": "200", "chassis-fan-1": "0"}
    machine.add_disk(size=1 << 30)
    start_in_iko_mode(machine)
    for text in ("BIOS Ver. 0809", "Speed: 3625 MHz", "16384 MB (DDR4 2400MHz)"):
        machine.wait_for_text(text, INFORMATION)
    machine.wait_for_text("QEMU HARDDISK (1.0GB)", STORAGE)
    machine.wait_for_text("200 RPM", FAN_SPEEDS[0])
    first = machine.screenshot("warnings")
    assert has_color(first, HISTORY, WARNING) and has_color(first, FAN_SPEEDS[0], WARNING)
    machine.wait_for_screen(lambda screen: screen.crop(HISTORY) != first.crop(HISTORY),
                            "the graph to advance")

    machine.press("f7")
    machine.wait_for_text("36.25x", SIDE_PANEL)
    machine.click_text("Tuning", (0, 81, 837, 111))
    machine.wait_for_text("CAS Latency", (0, 111, 837, 580))
    machine.screenshot("live_values")


def test_boot_priority_and_the_selectors_are_saved_and_f8_boots(machine):
    loader = application("test_loader")
    machine.add_boot_option(4, loader, "Secret", attributes=load_options.ACTIVE | load_options.HIDDEN)
    for number, name in enumerate(("Apple", "Banana", "Cherry"), 1):
        machine.add_boot_option(number, loader, name)
    start_in_iko_mode(machine)
    before = machine.variable("BootOrder")
    machine.screenshot("dashboard")

    machine.drag(machine.wait_for_text("Cherry", BOOT_LIST), machine.wait_for_text("Apple", BOOT_LIST))
    machine.click(*RIGHT_ARROW)
    machine.wait_for_text("Zelm Optimal", TUNING)
    machine.click(80, 407)
    machine.click_text("Profile#2", MEMORY_PROFILE)
    machine.wait_for_log("memory: select 1")
    machine.wait_for_text("DDR4-3200", MEMORY_PROFILE)
    machine.screenshot("changed")
    save(machine)
    assert machine.variable("BootOrder") == before.replace(load_options.order(1, 2, 3),
                                                           load_options.order(3, 1, 2)) != before
    assert machine.variable("Setup", SETUP_GUID)[PERFORMANCE_MODE] == 2
    switches = machine.variable(OVERCLOCKING)
    assert (switches[OPTIMAL], switches[POWER_SAVING]) == (1, 0)

    open_dashboard(machine)
    machine.press("f8")
    machine.click_text("Banana", (200, 94, 726, 704))
    machine.wait_for_log("loader: started as Boot0002")


def test_fan_profiles_reach_the_controller_and_a_dragged_curve_is_saved(machine):
    machine.board.settings["cpu-temperature"] = "450"
    start_in_iko_mode(machine)
    open_fan(machine, "CHA1 FAN")
    before = len(machine.log)
    machine.click_text("Standard", PROFILES)
    machine.wait_for_log("fan: 0:0A=00")
    assert " ".join(fan_writes(machine, before)) == (
        "2:21=00 0:68=80 0:69=28 0:6A=50 0:6B=66 0:6C=07 0:6D=00 2:20=3C 2:23=00 2:21=AF "
        "2:25=00 2:29=00 0:16=80 0:0A=80 0:0A=00")
    machine.click_text("Full Speed", PROFILES)
    machine.wait_for_log("fan: 0:6B=FF")
    machine.press("esc")
    machine.wait_until(lambda: re.search(r"1[45]\d\d", machine.screen_text(FAN_SPEEDS[1])),
                       "the fan to reach its top speed")

    open_fan(machine, "CHA1 FAN")
    machine.click_text("Optimize All", FAN_LIST)
    machine.wait_for_log("fan: calibrated")
    machine.click_text("Manual", PROFILES)
    machine.wait_for_log("fan: 0:0A=00")
    # It stops at the calibrated minimum.
    machine.drag(chart_point(30, 60), chart_point(20, 10))
    machine.click_text("Apply", FAN_BUTTONS)
    machine.wait_for_log("fan: 0:69=14")
    machine.screenshot("manual_curve")
    machine.press("esc")
    save(machine)
    settings = machine.variable("Duvo", SETUP_GUID)
    names = ("Chassis1FanControl", "Chassis1FanProfile", "Chassis1FanDcLowerTemperature",
             "Chassis1FanDcLowerDuty")
    assert tuple(settings[FAN_SETTINGS[name]] for name in names) == (3, 3, 20, 40)

    open_dashboard(machine)
    open_fan(machine, "CHA1 FAN")
    machine.wait_for_screen(lambda screen: screen.getpixel(chart_point(20, 40))[:3] == (255, 0, 0),
                            "the saved point")


def test_a_cpu_fan_set_to_nothing_turns_after_the_reset(machine):
    machine.board.settings["cpu-temperature"] = "550"
    machine.boot_to_setup()
    machine.click_text("Monitor", TABS)
    machine.click_text("Duvo Fan Control", FORM)
    machine.click_text("CPU Fan", CPU_FAN_LINK)
    machine.click_text("CPU Fan Profile", FORM)
    machine.press("enter")
    machine.click_text("Manual", DIALOG)
    for duty in ("Upper Duty", "DC Middle Duty", "DC Lower Duty"):
        machine.click_text(duty, FORM)
        machine.type("\n0\n")
    machine.wait_for_text("Manual", FORM)
    machine.screenshot("cpu_fan_form")
    machine.press("f6")
    machine.click_text("Manual", PROFILES)
    machine.wait_for_log("fan chip: fan 1 ")
    machine.screenshot("cpu_fan_manual")
    machine.press("esc")
    save(machine)
    after_reset = machine.log.rpartition(POWER_ON)[2]
    assert "fan chip: fan 1 turns at every temperature" in after_reset
    assert "fan chip: fan 1 stands still" not in after_reset
    # The profile, and the upper, middle and lower duties: the least that the fan turns at.
    settings = machine.variable("Duvo", SETUP_GUID)
    assert (settings[1], settings[6], settings[9], settings[13]) == (3, 100, 45, 45)


def test_a_form_and_a_profile_reach_the_fan_chip_at_once(machine):
    # Chassis fan 1 in DC drive: full speed, then Turbo from 30 degrees, or Standard from 40.
    full_speed, turbo, standard = "fan: 0:6B=FF", "fan: 0:69=1E", "fan: 0:69=28"
    machine.add_usb_drive({})
    machine.boot_to_setup()
    machine.click_text("Monitor", TABS)
    machine.click_text("Chassis Fan 1", CHASSIS_FAN_1_LINK)
    machine.click_text("Chassis Fan 1 Control", FORM)
    machine.press("enter")
    machine.click_text("Disabled", DIALOG)
    machine.wait_for_log(full_speed)
    machine.wait_until(lambda: "Chassis Fan 1 Profile" not in machine.screen_text(FORM),
                       "the profile to be hidden")
    open_fan(machine, "CHA1 FAN")
    machine.screenshot("fans_after_the_form")
    machine.click_text("Turbo", PROFILES)
    machine.wait_for_log(turbo)
    machine.press("esc")

    machine.click_text("Tool", TABS)
    machine.click_text("User Profile", FORM)
    save_profile(machine, "f2", "Save as a new file", "turbo")
    machine.press("esc")
    machine.click_text("Yes", DIALOG)
    open_fan(machine, "CHA1 FAN")
    machine.click_text("Standard", PROFILES)
    machine.wait_for_log(standard)
    machine.screenshot("fans_standard")
    machine.press("esc")
    machine.click_text("User Profile", FORM)
    machine.click_text("turbo", FILES)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_text("BIOS settings loaded successfully!", DIALOG)
    machine.wait_for_log(turbo)
