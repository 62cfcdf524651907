"""From power-on to the loader: the POST screen, its hot keys, the passwords and the boot order."""

import io
import re
import struct
import zlib
from pathlib import Path

import pytest
from harness import setup_bytes
from harness.load_options import order
from harness.machine import SETUP_GUID, WAIT_FOR_EVER, application
from harness.variable_store import BOOT_SERVICE, NON_VOLATILE
from PIL import Image, ImageChops
from test_setup import DIALOG, FORM, SETUP_BYTES, confirm_on_exit_tab, enter_setup
from test_setup import SETUP_GUID as SETTINGS_GUID

LOGO_FILE = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"
BOOT_FLOW_GUID = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"
TEXT_SCREEN, LOGO, NATIVE_LOGO = range(3)
PASSWORD_MULTIPLIER = 0x6D3B
ENGINE_SETUP = setup_bytes.slices("ORUVSKSetup")  # The passwords and the logo mode.
SCAN_F7, SCAN_F9 = 0x11, 0x13
MAIN_FORM_SET_GUID = "7B59104A-C00D-4158-87FF-F04D6396A915"
SECURE_BOOT_OS = b"\x01"  # The OS Type, which only the administrator may change, not at its default.

SETUP_ENTERED = "progress 0x03050007"
PASSWORD_PROMPT = "progress 0x03051006"
ORANGE, HINT_GREY, BLUE = (255, 128, 0), (0x98, 0x98, 0x98), (0, 0, 0x98)
POST_SCREEN = Path(__file__).parent / "references/post_screen.png"
SETTLING = 5  # Seconds for the screen to be drawn whole, on a busy host.


def encoded(password):
    characters = password.upper().ljust(20, "\0")
    return b"".join(struct.pack("<H", (ord(character) ^ place * PASSWORD_MULTIPLIER) & 0xFFFF)
                    for place, character in enumerate(characters, 1)) if password else bytes(40)


def set_up(machine, logo_mode=LOGO, user="", administrator="", timeout=WAIT_FOR_EVER, options=()):
    engine_setup = bytearray(setup_bytes.size("ORUVSKSetup"))
    engine_setup[ENGINE_SETUP["UserPassword"]] = encoded(user)
    engine_setup[ENGINE_SETUP["AdministratorPassword"]] = encoded(administrator)
    engine_setup[ENGINE_SETUP["LogoMode"]] = bytes([logo_mode])
    machine.set_variable("ORUVSKSetup", bytes(engine_setup), SETUP_GUID, NON_VOLATILE | BOOT_SERVICE)
    machine.set_timeout(timeout)
    for number in options:
        machine.add_boot_option(number, application("test_loader"))


def use_plain_logo(machine):
    file = io.BytesIO()
    Image.new("RGB", (400, 300), ORANGE).save(file, "BMP")
    machine.add_firmware_file(LOGO_FILE, file.getvalue())


def area_of(colour, screen):
    """(left, top, right, bottom) around the pixels of exactly that colour, or None."""
    difference = ImageChops.difference(screen, Image.new("RGB", screen.size, colour)).split()
    largest = ImageChops.lighter(ImageChops.lighter(*difference[:2]), difference[2])
    return largest.point(lambda value: value == 0).getbbox()


def wait_for_hint(machine):
    machine.wait_for_screen(lambda image: area_of(HINT_GREY, image.crop((0, 689, 1024, 708))),
                            "the key hint")


def launches(machine):
    return [int(number, 16) for number in re.findall(r"loader: started as Boot(\w+)", machine.log)]


def test_the_logo_is_shown_and_then_the_loader_runs(machine):
    set_up(machine, timeout=2)
    use_plain_logo(machine)
    machine.add_boot_option(7, application("test_loader"), optional_data=b"\x01\x02")
    machine.power_on()
    screen = machine.wait_for_screen(
        lambda image: area_of(ORANGE, image) and area_of(HINT_GREY, image))
    assert area_of(ORANGE, screen) == (312, 143, 712, 443)
    left, top, right, bottom = area_of(HINT_GREY, screen)
    assert 316 <= left < 320 and 704 < right <= 708 and 689 <= top < bottom <= 689 + 19
    machine.wait_for_log("progress 0x03051001")
    machine.wait_for_log(r"loader: started as Boot0007 with data \[0102\]")
    machine.wait_for_log("loader: returning")
    assert "BGRT" not in machine.log


def test_the_post_screen_looks_as_it_always_has(machine):
    """The machine's own logo, its badges and the hint, pixel for pixel."""
    with Image.open(POST_SCREEN) as file:
        expected = file.convert("RGB")
    set_up(machine)
    machine.power_on()
    try:
        # The hint is drawn last, so a screen that differs a little later has changed.
        wait_for_hint(machine)
        machine.wait_for_screen(lambda image: image == expected,
                                "the POST screen as it has always looked", timeout=SETTLING)
    finally:
        machine.screenshot().save(machine.results / "post_screen.png")


def test_a_logo_larger_than_any_screen_mode_is_left_out_with_the_reason_in_the_log(machine):
    set_up(machine)
    file = io.BytesIO()
    Image.new("RGB", (1200, 900), ORANGE).save(file, "BMP")
    machine.add_firmware_file(LOGO_FILE, file.getvalue())
    machine.power_on()
    # The closest mode is still smaller than the logo.
    reason = machine.wait_for_log(
        r"The POST screen leaves out a picture of 1200 x 900 pixels: the screen has (\d+) x (\d+)")
    assert int(reason[1]) < 1200 or int(reason[2]) < 900
    screen = machine.wait_for_screen(lambda image: area_of(HINT_GREY, image), "the key hint")
    assert not area_of(ORANGE, screen)
    assert machine.log.count("The POST screen leaves out") == 1


def test_the_native_logo_is_handed_to_the_operating_system(machine):
    set_up(machine, NATIVE_LOGO, timeout=0, options=[1])
    use_plain_logo(machine)
    machine.power_on()
    machine.wait_for_log("loader: returning")
    assert re.findall("BGRT (.*)", machine.log) == [
        "size 56 sum 0 oem KORVEN status 1 image 409x307 at 307,140"]


def top_down_bmp(picture):
    """A 24-bit BMP whose negative height stores the rows from the top, and what it shows."""
    width, height = picture.size
    assert width * 3 % 4 == 0
    rows = picture.tobytes("raw", "BGR")
    header = struct.pack("<2sI4xIIiiHHI12x8x", b"BM", 54 + len(rows), 54, 40, width, -height, 1, 24, 0)
    return header + rows, picture


def grey_jpeg(picture):
    file = io.BytesIO()
    grey = picture.convert("L")
    grey.save(file, "JPEG", quality=95)
    return file.getvalue(), grey.convert("RGB")


@pytest.mark.parametrize("form, encode, tolerance", [
    ("top_down_bmp", top_down_bmp, 0), ("grey_jpeg", grey_jpeg, 6)])
def test_a_logo_in_another_plain_form_is_shown(machine, form, encode, tolerance):
    # Two halves tell the top from the bottom; each is whole blocks of a JPEG.
    picture = Image.new("RGB", (400, 300), ORANGE)
    picture.paste(BLUE, (0, 144, 400, 300))
    data, shown = encode(picture)
    set_up(machine)
    machine.add_firmware_file(LOGO_FILE, data)
    machine.power_on()

    def logo_shown(screen):
        difference = ImageChops.difference(screen.crop((312, 143, 712, 443)), shown)
        return max(high for _, high in difference.getextrema()) <= tolerance

    machine.wait_for_screen(logo_shown, "the logo")
    machine.screenshot(form)


@pytest.mark.parametrize("key", ["delete", "f2", "."])
def test_a_setup_key_opens_setup(machine, key):
    set_up(machine, options=[1])
    machine.boot()
    machine.press("ctrl+delete", "tab")  # Tab would be ignored once setup has been asked for.
    machine.wait_for_screen(lambda image: not image.crop((0, 250, 1024, 768)).getbbox())
    assert SETUP_ENTERED not in machine.log
    machine.press(key)
    machine.wait_for_log(SETUP_ENTERED)
    assert not launches(machine)


def test_tab_shows_the_text_screen_and_f8_the_boot_menu(machine):
    set_up(machine, options=[1])
    machine.boot()
    wait_for_hint(machine)
    machine.screenshot("logo")
    machine.press("tab")
    machine.wait_for_screen(lambda image: (area := image.getbbox()) and area[3] < 250,
                            "only the small logo")
    machine.screenshot("text")
    machine.press("f8")
    machine.wait_until(lambda: "Entering Boot Menu..." in machine.serial)
    machine.wait_for_log(f"variable {BOOT_FLOW_GUID} BootFlow \\w+ \\[06000000\\]")
    machine.wait_for_text("Please select boot device:")


def test_a_key_option_boots_its_option_first(machine):
    set_up(machine, options=[1, 4, 5])
    for name, scan_code, number, error in ("Key0010", SCAN_F7, 4, 1), ("Key0011", SCAN_F9, 5, 0):
        crc = zlib.crc32(machine.variable(f"Boot{number:04X}")) ^ error
        machine.set_variable(name, struct.pack("<IIHHH", 1 << 30, crc, number, scan_code, 0))
    machine.boot()
    machine.press("f7", "f9")
    machine.wait_for_log(SETUP_ENTERED)
    assert launches(machine) == [5, 1, 4, 5]


def test_the_order_is_repaired_and_boot_next_goes_first(machine):
    set_up(machine, timeout=0, options=[1, 3, 4, 5])
    machine.add_boot_option(2, application("test_loader"), attributes=0)
    machine.set_variable("Boot0004", machine.variable("Boot0004")[:-10])
    machine.set_variable("Boot0001", machine.variable("Boot0003"), SETUP_GUID)
    machine.set_variable("BootOrder", order(3, 4, 1, 2))
    machine.set_variable("BootNext", order(5))
    machine.power_on()
    machine.wait_for_log(SETUP_ENTERED)
    assert launches(machine) == [5, 3, 1, 5]
    assert machine.variable("BootOrder") == order(3, 1, 5, 2)
    assert machine.variable("BootManager") == b"\x04\x00"
    assert machine.variable("BootNext") is None


def enter_password(machine, text):
    machine.wait_for_console("Enter Password")
    machine.type(text)
    machine.wait_for_console("*" * len(text))
    machine.press("enter")


def test_the_user_may_boot_and_the_administrator_may_enter_setup(machine):
    set_up(machine, user="user", administrator="admin", options=[1])
    machine.power_on()
    machine.wait_for_console("Enter Password")
    machine.wait_for_screen(lambda image: area_of(BLUE, image))
    enter_password(machine, "uSEr")
    machine.wait_for_boot_flow()
    wait_for_hint(machine)
    machine.press("delete")
    machine.wait_for_log(r"loader: SystemAccess \[01\]")
    assert SETUP_ENTERED not in machine.log

    machine.power_off()
    machine.power_on()
    machine.wait_for_log(PASSWORD_PROMPT)
    enter_password(machine, "admin")
    machine.wait_for_boot_flow()
    machine.press("delete")
    machine.wait_for_log(SETUP_ENTERED)
    assert machine.variable("SystemAccess") == b"\x00"


def test_three_wrong_passwords_halt_the_machine(machine):
    set_up(machine, TEXT_SCREEN, user="user", timeout=0, options=[1])
    machine.power_on()
    machine.wait_for_console("Enter Password")
    machine.press("x", "x", "x")
    machine.wait_for_console("***")
    machine.screenshot("prompt")
    machine.press("esc")
    for _ in range(2):
        enter_password(machine, "bad")
        machine.wait_for_console("Invalid Password")
        machine.press("enter")
    enter_password(machine, "bad")
    machine.wait_for_log("error 0x03051001")
    machine.press("enter", *"user", "enter")
    machine.wait_for_console("Invalid Password")
    assert not launches(machine)


def change_settings(machine, **values):
    """Sets named bytes of the stored "Setup", which a first start has made; the machine is off."""
    setup = bytearray(machine.variable("Setup", SETTINGS_GUID))
    for name, value in values.items():
        setup[SETUP_BYTES[name]] = value
    machine.set_variable("Setup", bytes(setup), SETTINGS_GUID)


def set_operating_system_type(machine, value):
    machine.set_variable("SecureBootSetup", value, MAIN_FORM_SET_GUID, NON_VOLATILE | BOOT_SERVICE)


def settings_of_the_user_and_the_administrator(machine):
    setup = machine.variable("Setup", SETTINGS_GUID)
    return {"PowerLoss": setup[SETUP_BYTES["PowerLoss"]],
            "NoExecute": setup[SETUP_BYTES["NoExecute"]],
            "OS Type": machine.variable("SecureBootSetup", MAIN_FORM_SET_GUID),
            "passwords": machine.variable("ORUVSKSetup")[:80]}


def enter_setup_at_user_level(machine):
    # The platform waives the POST prompt, so the user password opens setup at user level.
    set_up(machine, user="user", administrator="admin")
    machine.add_driver("waived_post_password")
    machine.boot()
    machine.press("delete")
    enter_password(machine, "user")
    machine.wait_for_text("System Language", FORM)


def test_restoring_user_defaults_at_user_level_keeps_the_administrators_settings(machine):
    set_up(machine, options=[1])
    machine.boot()
    machine.power_off()
    # The administrator saves user defaults with No-Execute off, and later turns it on.
    change_settings(machine, NoExecute=0)
    machine.boot()
    enter_setup(machine)
    confirm_on_exit_tab(machine, "Save as User Defaults", "User Defaults")
    confirm_on_exit_tab(machine, "Discard Changes & Exit", "Quit without saving?")
    machine.wait_for_log("loader: started")
    machine.power_off()
    change_settings(machine, NoExecute=1, PowerLoss=1)
    set_operating_system_type(machine, SECURE_BOOT_OS)

    enter_setup_at_user_level(machine)
    confirm_on_exit_tab(machine, "Restore User Defaults", "Restore User Defaults?")
    confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
    machine.wait_for_reset()
    assert settings_of_the_user_and_the_administrator(machine) == {
        "PowerLoss": 0, "NoExecute": 1, "OS Type": SECURE_BOOT_OS,
        "passwords": encoded("user") + encoded("admin")}


def test_optimized_defaults_at_user_level_leave_the_administrators_settings(machine):
    set_up(machine)
    machine.boot()
    machine.power_off()
    change_settings(machine, NoExecute=0, PowerLoss=1)
    set_operating_system_type(machine, SECURE_BOOT_OS)

    enter_setup_at_user_level(machine)
    machine.press("f5")
    machine.wait_for_text("Load Optimized Defaults?", DIALOG)
    machine.press("\n")
    machine.press("f10")
    machine.wait_for_text("Save configuration and reset?", DIALOG)
    machine.screenshot("review")
    machine.press("\n")
    machine.wait_for_reset()
    assert settings_of_the_user_and_the_administrator(machine) == {
        "PowerLoss": 0, "NoExecute": 0, "OS Type": SECURE_BOOT_OS,
        "passwords": encoded("user") + encoded("admin")}


def test_each_start_into_a_firmware_update_asks_for_the_administrator_password(machine):
    set_up(machine, administrator="admin")
    machine.add_driver("boot_mode")
    machine.board.settings["boot-mode"] = "recovery"
    machine.power_on()
    machine.wait_for_console("Enter Password")
    machine.screenshot("prompt")
    enter_password(machine, "admin")
    machine.wait_for_text("Iko Flash")
    machine.screenshot("recovery")
    machine.power_off()

    del machine.board.settings["boot-mode"]
    machine.power_on()
    enter_password(machine, "admin")
    machine.wait_for_text("Update failed!", DIALOG)


def test_the_update_request_and_the_boot_menu_ask_for_the_administrator_password(machine):
    set_up(machine, administrator="admin")
    machine.set_variable("EnterIkoUpdate", b"\x01", "96569704-FCF8-4D11-9972-95C0E1FF65B7",
                         NON_VOLATILE | BOOT_SERVICE)
    machine.power_on()
    enter_password(machine, "admin")
    machine.wait_for_text("Iko Flash")
    assert machine.variable("EnterIkoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7") == b"\x00"

    machine.reset()
    machine.press("f8")
    enter_password(machine, "admin")
    machine.wait_for_text("Please select boot device")
    machine.screenshot("boot_menu")


def test_the_operating_system_can_ask_for_setup(machine):
    set_up(machine, options=[1])
    machine.set_variable("OsIndications", struct.pack("<Q", 1))
    machine.power_on()
    machine.wait_for_log(SETUP_ENTERED)
    assert machine.variable("OsIndications") == bytes(8)
    assert machine.variable("BootFlow") == struct.pack("<I", 4)
    assert not launches(machine)

    confirm_on_exit_tab(machine, "Discard Changes & Exit", "Quit without saving?")
    machine.wait_for_log("loader: returning")
    machine.wait_for_text("System Language", FORM)


@pytest.mark.parametrize("key_codes", [True, False], ids=["key codes", "plain keyboard"])
def test_with_nothing_to_boot_the_message_comes_after_each_key(machine, key_codes):
    set_up(machine, TEXT_SCREEN)
    machine.add_driver("no_setup_condition")
    if not key_codes:
        machine.add_driver("no_key_codes")
    machine.boot()
    for count in (1, 2):
        machine.wait_until(lambda: machine.serial.count("No option to boot to.") == count)
        machine.screenshot("message")
        machine.press("a" if count == 1 else "delete")
    machine.wait_for_log(SETUP_ENTERED)
    assert machine.serial.count("No option to boot to.") == 2


def test_secure_boot_refuses_an_unsigned_loader_and_goes_on(machine):
    machine.enable_secure_boot()
    set_up(machine, timeout=0, options=[1])
    machine.add_boot_option(2, machine.signed(application("test_loader")))
    machine.power_on()
    machine.wait_for_console("Secure Boot Violation")
    machine.wait_for_console("Ok")
    machine.wait_for_console("┘")
    machine.screenshot("violation")
    machine.press("enter")
    machine.wait_for_log("error 0x03051002")
    machine.wait_for_log("loader: returning")
    assert launches(machine) == [2]
