"""Graphical setup in the machine: from the hot key to the save, with our forms and other drivers'."""

import struct
from pathlib import Path

import firmware_volume
from emulator.qemu import BOARD_VOLUMES, FIRMWARE, ISOLATED_NETWORK
from harness import load_options, setup_bytes
from harness.machine import BOARD_GUID, WAIT_FOR_EVER, application
from harness.variable_store import BOOT_SERVICE, NON_VOLATILE, RUNTIME
from PIL import Image

SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
SETUP_BYTES = setup_bytes.offsets("Setup")
LAUNCH_CSM = SETUP_BYTES["LaunchCsm"]
SETUP_DATA_GUID = "FE612B72-203C-47B1-8560-A66D946EB371"  # Its section in the driver's file.
PAGE_LIST_FIELD = 44  # Of the setup data's header.
# The board's firmware with one more setting, Wake on Keyboard, on the Power page.
NEXT_FIRMWARE = FIRMWARE / "guests/next_board"
NEXT_SETUP_BYTES = setup_bytes.offsets(
    "Setup", FIRMWARE / "tests/machine/guests/next_board/generated" / setup_bytes.HEADER_NAME)
LEGACY_ORDER_GUID = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"
DEFAULT_LEGACY_ORDER_GUID = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"
DISABLED_DEVICES_GUID = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"
HARD_DISK, CD_ROM = 2, 3  # Types of legacy devices.

TAB_BAR = (0, 81, 837, 111)
FORM = (0, 111, 837, 580)
HELP = (0, 585, 837, 700)
DIALOG = (0, 229, 1024, 579)
# Made from the page as it has always looked; replace it only when the page is meant to change.
FIRST_PAGE = Path(__file__).parent / "references/first_page.png"
SETTLING = 10  # Seconds for a page that is up to be drawn whole, on a busy host.
# The clock, the date and time rows and the monitor's readings change from one look to the next.
CHANGING = [(0, 40, 200, 80), (550, 395, 837, 475), (845, 115, 1024, 700)]


def enter_setup(machine):
    machine.press("delete")
    machine.wait_for_text("System Language", FORM)


def start_in_setup(machine):
    machine.set_timeout(WAIT_FOR_EVER)
    machine.boot()
    enter_setup(machine)


def open_form(machine, tab, *links):
    machine.click_text(tab, TAB_BAR)
    for link in links:
        machine.click_text(link, FORM)


def confirm_on_exit_tab(machine, item, question):
    open_form(machine, "Exit", item)
    machine.wait_for_text(question, DIALOG)
    machine.screenshot("confirmation")
    machine.press("\n")


def legacy_option(device_type):
    bbs = load_options.node(5, 1, struct.pack("<HHH", device_type, 0, 0))
    return load_options.load_option("Legacy", bbs + load_options.node(0x7F, 0xFF))


def legacy_groups(*groups):
    return b"".join(struct.pack(f"<IH{len(entries)}H", device_type, 2 + 2 * len(entries), *entries)
                    for device_type, entries in groups)


def enable_csm(machine):
    open_form(machine, "Boot", "Compatibility Module")
    machine.wait_for_text("Launch CSM", FORM)
    machine.press("down", "\n", "up", "\n")
    machine.wait_for_text("Boot Device Control", FORM)


def without_changing_parts(image):
    for box in CHANGING:
        image.paste((0, 0, 0), box)
    return image


def test_the_first_page_looks_as_it_always_has(machine):
    with Image.open(FIRST_PAGE) as file:
        expected = file.convert("RGB")
    start_in_setup(machine)
    try:
        # The page is up; one that still differs a little later has changed.
        machine.wait_for_screen(lambda image: without_changing_parts(image) == expected,
                                "the first page as it has always looked", timeout=SETTLING)
    finally:
        without_changing_parts(machine.screenshot()).save(machine.results / "first_page.png")


def test_a_change_is_stored_only_by_the_save_and_resets_the_machine(machine):
    start_in_setup(machine)
    machine.screenshot("main")
    before = machine.variable("Setup", SETUP_GUID)
    enable_csm(machine)
    machine.screenshot("changed")
    assert machine.variable("Setup", SETUP_GUID) == before

    confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
    machine.wait_for_reset()
    assert machine.variable("Setup", SETUP_GUID)[LAUNCH_CSM] == 1


def test_a_setting_that_the_next_firmware_adds_starts_at_its_default(machine):
    def open_power_form():
        open_form(machine, "Advanced", "Power Management")
        machine.wait_for_text("After Power Loss", FORM)

    start_in_setup(machine)
    open_power_form()
    machine.click_text("Stay off", FORM)
    machine.click_text("Power on")
    machine.wait_for_text_to_go("Stay off", FORM)
    confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
    machine.wait_until(lambda: machine.variable("Setup", SETUP_GUID)[SETUP_BYTES["PowerLoss"]] == 1,
                       "the setting to be saved")
    machine.power_off()

    machine.use_volumes({name: (NEXT_FIRMWARE / name).read_bytes() for name in BOARD_VOLUMES})
    start_in_setup(machine)
    open_power_form()
    machine.wait_for_text("Keyboard", FORM)  # The pointer covers the start of its prompt.
    machine.wait_for_text("Enabled", FORM)
    machine.screenshot("next_firmware")
    assert machine.find_text("Power on", FORM)
    setup = machine.variable("Setup", SETUP_GUID)
    assert setup[NEXT_SETUP_BYTES["WakeOnKeyboard"]] == 1
    assert setup[NEXT_SETUP_BYTES["PowerLoss"]] == 1


def test_user_defaults_from_before_an_update_leave_its_new_setting_at_its_default(machine):
    start_in_setup(machine)
    open_form(machine, "Advanced", "Power Management")
    machine.click_text("Stay off", FORM)
    machine.click_text("Power on")
    machine.wait_for_text_to_go("Stay off", FORM)
    confirm_on_exit_tab(machine, "Save as User Defaults", "User Defaults")
    machine.wait_until(lambda: machine.variable("UserDefaults", BOARD_GUID), "the user defaults")
    machine.power_off()

    machine.use_volumes({name: (NEXT_FIRMWARE / name).read_bytes() for name in BOARD_VOLUMES})
    start_in_setup(machine)
    confirm_on_exit_tab(machine, "Restore User Defaults", "Restore User Defaults?")
    confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
    machine.wait_for_reset()
    setup = machine.variable("Setup", SETUP_GUID)
    assert (setup[NEXT_SETUP_BYTES["PowerLoss"]], setup[NEXT_SETUP_BYTES["WakeOnKeyboard"]]) == (1, 1)


def test_a_layout_record_that_the_operating_system_wrote_is_replaced(machine):
    machine.boot()
    machine.power_off()
    layout = machine.variable("SetupLayout", SETUP_GUID)
    setup = bytearray(machine.variable("Setup", SETUP_GUID))
    setup[SETUP_BYTES["PowerLoss"]] = 1
    # A firmware that wrote no record yet, and one with runtime access that names nothing.
    machine.set_variable("Setup", bytes(setup), SETUP_GUID)
    machine.set_variable("SetupLayout", bytes(len(layout)), SETUP_GUID,
                         NON_VOLATILE | BOOT_SERVICE | RUNTIME)
    machine.boot()
    machine.power_off()
    assert machine.variable("Setup", SETUP_GUID) == setup
    record = machine.find_variable("SetupLayout", SETUP_GUID)
    assert (record.data, record.attributes) == (layout, NON_VOLATILE | BOOT_SERVICE)


def add_legacy_options(machine, *boot_order):
    """The legacy BIOS with a hard-disk option, Boot0001, and a CD/DVD option, Boot0002."""
    machine.add_driver("legacy_bios")
    machine.set_variable("Boot0001", legacy_option(HARD_DISK))
    machine.set_variable("Boot0002", legacy_option(CD_ROM))
    machine.set_variable("BootOrder", load_options.order(*boot_order))


def load_defaults_and_save(machine):
    machine.press("f5")
    machine.wait_for_text("Load Optimized Defaults?", DIALOG)
    machine.press("\n")
    machine.press("f10")
    machine.wait_for_text("Save configuration and reset?", DIALOG)
    machine.press("\n")
    machine.wait_for_reset()


def test_defaults_for_legacy_devices_of_which_some_are_gone_are_saved_and_booted(machine):
    # Devices 3 and 4 are not there, so the CD/DVD option has none.
    add_legacy_options(machine, 2, 1)
    machine.set_variable("LegacyDevOrder", legacy_groups((CD_ROM, [3, 0xFF04]), (HARD_DISK, [1, 2])),
                         LEGACY_ORDER_GUID)
    machine.set_variable("DefaultLegacyDevOrder",
                         legacy_groups((HARD_DISK, [4, 1, 2]), (CD_ROM, [3])),
                         DEFAULT_LEGACY_ORDER_GUID)
    start_in_setup(machine)
    load_defaults_and_save(machine)
    # Device 4 keeps the place that the defaults give it.
    assert machine.variable("LegacyDevOrder", LEGACY_ORDER_GUID) == legacy_groups(
        (CD_ROM, [3]), (HARD_DISK, [4, 1, 2]))
    # The defaults' boot timeout has run out.
    machine.wait_for_log("legacy: device 2 priority 1")
    assert "legacy: device 1 priority 0" in machine.log


def test_a_legacy_group_that_does_not_parse_is_dropped_and_the_others_boot(machine):
    add_legacy_options(machine, 1, 2)
    # The CD/DVD group's length runs past the variable's end; device 2 is disabled.
    hard_disks = legacy_groups((HARD_DISK, [1, 0xFF02]))
    machine.set_variable("LegacyDevOrder", hard_disks + struct.pack("<IHH", CD_ROM, 0x20, 3),
                         LEGACY_ORDER_GUID)
    device_2 = load_options.node(3, 5, bytes([2, 0])) + load_options.node(0x7F, 0xFF)
    machine.set_variable("DisabledDevs", device_2, DISABLED_DEVICES_GUID,
                         NON_VOLATILE | BOOT_SERVICE)
    machine.set_variable("DefaultLegacyDevOrder", legacy_groups((HARD_DISK, [2, 1])),
                         DEFAULT_LEGACY_ORDER_GUID)
    machine.set_timeout(0)
    machine.boot()
    machine.wait_for_log("LegacyDevOrder: the group of type 3 at byte 10 is malformed")
    machine.wait_for_log("legacy: device 2 priority fffc")
    assert "legacy: device 1 priority 0" in machine.log
    assert machine.variable("LegacyDevOrder", LEGACY_ORDER_GUID) == hard_disks
    machine.power_off()

    start_in_setup(machine)
    load_defaults_and_save(machine)
    assert machine.variable("LegacyDevOrder", LEGACY_ORDER_GUID) == legacy_groups(
        (HARD_DISK, [2, 1]))


def test_defaults_that_give_a_device_to_an_option_whose_devices_are_gone_keep_every_option(
        machine):
    # Devices 3 and 4 are not there, so the CD/DVD option has none until the defaults give it 2.
    add_legacy_options(machine, 2, 1)
    machine.set_variable("LegacyDevOrder", legacy_groups((CD_ROM, [3, 0xFF04]), (HARD_DISK, [1, 2])),
                         LEGACY_ORDER_GUID)
    machine.set_variable("DefaultLegacyDevOrder",
                         legacy_groups((HARD_DISK, [1, 3]), (CD_ROM, [2, 4])),
                         DEFAULT_LEGACY_ORDER_GUID)
    start_in_setup(machine)
    load_defaults_and_save(machine)
    assert machine.variable("LegacyDevOrder", LEGACY_ORDER_GUID) == legacy_groups(
        (CD_ROM, [2, 4]), (HARD_DISK, [1, 3]))
    # The defaults' boot timeout has run out, and the CD/DVD option boots first.
    machine.wait_for_log("legacy: device 1 priority 1")
    assert "legacy: device 2 priority 0" in machine.log
    assert machine.variable("BootOrder").startswith(load_options.order(2, 1))


def test_a_discard_boots_on_and_setup_returns_when_the_loader_does(machine):
    machine.add_boot_option(1, application("test_loader"), optional_data=b"fail")
    start_in_setup(machine)
    before = machine.variable("Setup", SETUP_GUID)
    enable_csm(machine)
    confirm_on_exit_tab(machine, "Discard Changes & Exit", "Quit without saving?")
    machine.wait_for_log("loader: started as Boot0001")
    assert machine.variable("Setup", SETUP_GUID) == before
    assert machine.log.count("board: power on") == 1

    machine.wait_for_text("System Language", FORM)
    machine.press("f1")
    machine.wait_for_text("General Help", DIALOG)


def test_send_form_shows_the_callers_form_and_returns_to_text_mode(machine):
    machine.boot_application("send_form")
    machine.wait_for_text("Second Device", TAB_BAR)
    machine.screenshot("send_form")
    machine.wait_for_log("send form: without forms Not ?Found")
    machine.click_text("Send Again", FORM)
    machine.wait_for_text("SendForm Unsupported", DIALOG)
    machine.press("\n")
    machine.wait_for_log("forms: nested Unsupported")
    machine.click_text("Request Exit", FORM)
    machine.wait_for_text("Quit without saving?", DIALOG)
    machine.press("\n")
    machine.wait_for_log("send form: Success, request 0")
    machine.wait_for_console("Back in text mode")


def test_with_corrupt_pages_the_driver_leaves_the_firmware_its_own_browser(machine):
    volume = bytearray((FIRMWARE / "setup.fv").read_bytes())
    image = volume.index(firmware_volume.guid_bytes(SETUP_DATA_GUID)) + 16
    pages = image + struct.unpack_from("<I", volume, image + PAGE_LIST_FIELD)[0]
    volume[pages + 1] ^= 0x80  # The page count, which the driver reads only when setup needs it.
    machine.use_setup_volume(bytes(volume))
    # Chosen, or the firmware's boot manager would show the sensor hub's form until it is.
    machine.set_variable("LightingController", b"\1", BOARD_GUID, NON_VOLATILE | BOOT_SERVICE)
    machine.boot_application("send_form")
    machine.wait_for_log("board: the setup driver is not running, so OVMF goes on")
    machine.wait_for_console("Second Device")
    machine.wait_for_console("Request Exit")
    machine.screenshot("firmware_browser")
    machine.press("esc", wait=False)
    machine.wait_for_log("send form: Success")


def test_the_firmware_s_own_form_is_changed_and_saved(machine):
    def open_platform_form():
        open_form(machine, "Advanced")
        machine.wait_for_text("CPU Configuration", FORM)
        machine.press("end")
        machine.wait_for_text("iSCSI Configuration", FORM)
        machine.wait_for_text("RAM Disk Configuration", FORM)
        machine.click_text("Platform Configuration", FORM)
        machine.wait_for_text("Change Preferred Resolution", FORM)

    start_in_setup(machine)
    open_platform_form()
    machine.wait_for_text("640x480", FORM)
    machine.press("down", "+")
    machine.wait_for_text_to_go("640x480", FORM)
    confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
    machine.wait_until(lambda: machine.variable("PlatformConfig"), "the driver to store its setting")

    machine.reset()
    enter_setup(machine)
    open_platform_form()
    machine.screenshot("platform_form")
    assert not machine.find_text("640x480", FORM)


def test_each_counted_form_set_has_a_link_and_an_unchanged_save_succeeds(machine):
    machine.board.network = ISOLATED_NETWORK
    machine.add_boot_option(1, application("test_loader"))
    start_in_setup(machine)
    open_form(machine, "Advanced")
    machine.wait_for_text("CPU Configuration", FORM)
    count = machine.find_variable("DynamicPageCount")
    links, = struct.unpack("<Q", count.data)
    assert links >= 5 and count.attributes == BOOT_SERVICE

    # They follow the last of the board's own rows.
    machine.press("end", *["up"] * links)
    machine.wait_for_text("Lets the operating system run virtual machines", HELP)

    # An error box would keep setup open.
    confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
    machine.wait_for_log("loader: started as Boot0001")


def memory_at_entry(machine):
    """The bytes in use at the next entry to setup, and the meter's peak so far.

    The meter counts the firmware's pool and pages. The driver's heap keeps the chunks that a peak
    of small blocks once needed, whenever that peak came, so its free blocks are not counted.
    """
    meter = machine.wait_for_log(r"meter: (\d+) bytes in use at entry \d+, peak (\d+)")
    heap = machine.wait_for_log(
        r"setup: the heap has \d+ bytes of small blocks in use and (\d+) free")
    return int(meter[1]) - int(heap[1]), int(meter[2])


def test_ten_runs_use_no_more_memory_than_two(machine):
    machine.add_driver("setup_meter")
    machine.board.settings["meter"] = "memory"
    machine.boot_to_setup()
    # With nothing to boot, setup comes up again each time that it is left.
    in_use = [memory_at_entry(machine)[0]]
    for _ in range(10):
        machine.press("left", "left", "down", "\n", "\n")
        in_use.append(memory_at_entry(machine)[0])
    assert in_use[10] <= in_use[2], in_use
