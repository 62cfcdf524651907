"""The dialogs of graphical setup in the machine: boot menu, passwords, clock, capture, and those
that another driver opens."""

import io
import re
import struct

from harness import ocr, setup_bytes
from harness.machine import WAIT_FOR_EVER, application
from PIL import Image, ImageChops
from test_setup import DIALOG, FORM, confirm_on_exit_tab, open_form, start_in_setup

MENU = (256, 229, 768, 700)
CLOCK = (100, 60)
CLOCK_POPUP = (254, 216, 770, 567)
BAR_COLOR = (0xF0, 0x80, 0x40)
PROGRESS_TEXT = (300, 400, 400, 424)  # Where "Progress: 42%" stands above the bar.
ADMINISTRATOR_PASSWORD = setup_bytes.slices("ORUVSKSetup")["AdministratorPassword"]


def open_boot_menu(machine):
    machine.press("f8")
    machine.wait_for_text("Please select boot device", MENU)


def answer(machine, text):
    machine.wait_for_text(text, DIALOG)
    machine.press("\n")


def test_the_boot_menu_boots_the_choice_or_the_first_device_or_enters_setup(machine):
    for number, name in ((1, "First Disk"), (2, "Second Disk")):
        machine.add_boot_option(number, application("test_loader"), name)
    machine.set_timeout(WAIT_FOR_EVER)
    machine.boot()
    open_boot_menu(machine)
    machine.screenshot("boot_menu")
    machine.press("down", "\n")
    assert machine.wait_for_log(r"loader: started as (\w+)")[1] == "Boot0002"
    assert machine.variable("BbsPopupCalled") == bytes.fromhex("AA55AA55")

    machine.reset()
    open_boot_menu(machine)
    machine.press("down", "esc")
    assert machine.wait_for_log(r"loader: started as (\w+)")[1] == "Boot0001"

    machine.reset()
    open_boot_menu(machine)
    machine.press("end", "\n")
    machine.wait_for_text("System Language", FORM)


def test_a_password_is_set_asked_for_and_cleared(machine):
    def open_dialog():
        open_form(machine, "Main", "Security")
        machine.wait_for_text("User Password", FORM)
        machine.press("down", "\n")
        machine.wait_for_text("Create New Password", DIALOG)

    def save():
        confirm_on_exit_tab(machine, "Save Changes & Exit", "Save configuration and exit?")
        machine.wait_for_log("loader: started")
        return machine.variable("ORUVSKSetup")[ADMINISTRATOR_PASSWORD]

    machine.add_boot_option(1, application("test_loader"))
    start_in_setup(machine)
    open_dialog()
    machine.type("abc\nabd\n\n")
    answer(machine, "Invalid Password")
    machine.type("abc\nabc\n")
    machine.screenshot("new_password")
    machine.press("\n")
    stored = save()
    assert any(stored) and "abc".encode("utf-16-le") not in stored.lower()

    machine.reset()
    machine.press("delete")
    machine.wait_for_console("Enter Password")
    machine.type("ABC\n")
    machine.wait_for_text("System Language", FORM)
    open_dialog()
    machine.type("abd\n\n\n\n")
    answer(machine, "Invalid Current Password. Retry?")
    machine.type("abc\n\n\n\n")
    answer(machine, "Clear Old Password. Continue?")
    assert not any(save())


def test_the_clock_is_set_and_names_the_capture_that_follows(machine):
    stick = machine.add_usb_drive()
    machine.qemu_arguments += ["-rtc", "base=2025-03-31T09:00:00"]
    start_in_setup(machine)
    machine.click(*CLOCK)
    machine.wait_for_text("Time setting", CLOCK_POPUP)
    opened = machine.screenshot("clock").crop(CLOCK_POPUP)
    machine.wait_for_screen(lambda screen: screen.crop(CLOCK_POPUP) != opened, "the next second")
    machine.type("13\n")
    answer(machine, "Invalid Input Range")
    machine.type("4\n")
    machine.press("left", *"2100\n")
    machine.click(558, 540)
    machine.wait_for_text_to_go("Time setting", CLOCK_POPUP)

    open_form(machine, "Exit")
    machine.wait_for_text("Save Changes & Exit", FORM)
    machine.press("f12")
    machine.wait_for_text("Please select the USB flash drive", DIALOG)
    machine.screenshot("drives")
    machine.press("\n")
    machine.wait_for_text("Screen Capture Successfully", DIALOG)
    machine.screenshot("captured")
    machine.press("\n")

    [name] = stick.files()
    assert re.fullmatch(r"97043009\d{4}\.BMP", name)
    file = stick.read(name)
    assert len(file) == 3_145_782
    assert struct.unpack_from("<I4xiiHH", file, 10) == (54, 1024, 768, 1, 32)
    page = Image.open(io.BytesIO(file)).convert("RGB").crop(FORM)
    machine.wait_for_screen(lambda screen: not ImageChops.difference(screen.crop(FORM), page).getbbox(),
                            "the page that the file shows")


def test_another_driver_gets_graphical_dialogs(machine):
    machine.add_driver("form_driver")
    start_in_setup(machine)
    open_form(machine, "Advanced")
    machine.wait_for_text("CPU Configuration", FORM)
    machine.press("end")
    for link in ("Test Device", "Services", "Ask a Question"):
        machine.click_text(link, FORM)
    machine.wait_for_text("Is the light on?", DIALOG)
    machine.press("f12")
    answer(machine, "Screen Capture Failed")
    machine.wait_for_text("Is the light on?", DIALOG)
    assert "forms: answer" not in machine.log
    machine.press("\n")
    machine.wait_for_log("forms: answer 0")

    machine.press("down", "\n")
    # Reading takes longer than the dialog stays, so its picture is taken first, once both the bar
    # and the white text above it are drawn: they may reach the screen in two frames.
    def bar_and_text(screen):
        text_brightest = max(screen.crop(PROGRESS_TEXT).convert("L").getextrema())
        return screen.getpixel((400, 465)) == BAR_COLOR and text_brightest > 200

    shown = machine.wait_for_screen(bar_and_text, "the bar and its text")
    shown.save(machine.results / "progress.png")
    assert ocr.locate("Progress: 42%", ocr.words(shown.crop(DIALOG)))
    machine.wait_for_log("forms: progress done")

    machine.press("down", "\n", "down", "\n")
    machine.wait_for_log("forms: menu Success 2")
    machine.press("\n", "esc")
    machine.wait_for_log("forms: menu Unsupported")

    machine.press("down", "\n", *"er\n")
    machine.wait_for_log("forms: name older")
