"""Moving through Advanced Mode with the keyboard and the tablet, and the firmware's own forms."""

from emulator import qemu

TABS = (0, 81, 837, 110)
FORM = (0, 111, 837, 577)
HELP = (40, 585, 837, 700)
SCROLL_BAR_END = (828, 571)
WHITE = (255, 255, 255)
POINTER_PARK = (1000, 760)  # Away from every row, which it would light up.


def open_tab(machine, title, first_row):
    machine.click_text(title, TABS)
    machine.wait_for_text(first_row, FORM)


def open_driver_form(machine, title):
    machine.click_text("Advanced", TABS)
    machine.wait_for_text("Configuration", FORM)
    machine.press("end")
    machine.wait_for_screen(lambda image: image.getpixel(SCROLL_BAR_END) == WHITE, "the last row")
    machine.click_text(title, FORM)


def test_tabs_sub_forms_and_help(machine):
    machine.boot_to_setup()
    machine.wait_for_text("System Language", FORM)
    machine.press("right")
    machine.wait_for_text("Overclock Tuner", FORM)
    machine.press("right")
    machine.wait_for_text("Cores, power states", HELP)

    machine.press("down", "enter", "down", "down")
    machine.wait_for_text("SMART Self Test", FORM)
    machine.wait_for_text("An installed operating system", HELP)
    machine.press("esc")
    machine.wait_for_text("The SATA controller and its ports", HELP)

    open_tab(machine, "Boot", "Fast Boot")
    machine.click_text("Boot Configuration", FORM)
    machine.click_text("Setup Mode", FORM)
    machine.wait_for_text("The screen on which setup opens", HELP)
    machine.wheel(-1)
    machine.wait_for_text("Slides the pages", HELP)


def test_the_firmware_s_own_forms_are_shown_and_keep_a_value(machine):
    machine.board.network = qemu.ISOLATED_NETWORK
    machine.boot_to_setup()
    for title, row in [("RAM Disk Configuration", "Disk Memory Type"),
                       ("iSCSI Configuration", "Add an Attempt"),
                       ("IPv4 Network Configuration", "Save Changes and Exit")]:
        open_driver_form(machine, title)
        machine.wait_for_text(row, FORM)
        machine.press("esc")
        machine.wait_for_text_to_go(row, FORM)

    open_driver_form(machine, "OVMF Platform Configuration")
    machine.click_text("Change Preferred Resolution", FORM)
    machine.press("enter", "down", "enter")
    machine.wait_for_text("800x600", FORM)
    open_tab(machine, "Exit", "Discard Changes")
    machine.press("enter")
    machine.wait_for_text("Save configuration and exit")
    machine.press("enter")
    machine.wait_until(lambda: machine.variable("PlatformConfig"), "the driver to store the value")

    machine.reset()
    machine.press("delete")
    open_driver_form(machine, "OVMF Platform Configuration")
    machine.wait_for_text("800x600", FORM)



def test_the_focused_row_keeps_the_focus_and_its_help_when_the_values_reload(machine):
    machine.boot_to_setup()
    open_tab(machine, "Advanced", "Configuration")
    machine.click_text("Power Management", FORM)
    machine.wait_for_text("After Power Loss", FORM)
    machine.move(*POINTER_PARK)
    machine.press("down")
    machine.wait_for_text("What the machine does", HELP)
    machine.press("down")
    machine.wait_for_text("Uses least power", HELP)

    machine.press("f5")
    machine.wait_for_text("Load Optimized Defaults?")
    machine.press("enter")
    machine.wait_for_text("Uses least power", HELP)
    machine.screenshot("after_defaults")
    machine.press("down", "down")
    machine.wait_for_text("The machine starts every day", HELP)

    # The alarm's hour shows only while the alarm is on; the previous values turn it off again.
    machine.press("enter")
    machine.wait_for_text("Alarm Hour", FORM)
    machine.press("down")
    machine.wait_for_text("From 0 to 23", HELP)
    machine.press("f2")
    machine.wait_for_text("Load Previous Values?")
    machine.press("enter")
    machine.wait_for_text_to_go("Alarm Hour", FORM)
    machine.wait_for_text("The machine starts every day", HELP)
    machine.screenshot("after_previous_values")
    machine.press("up")
    machine.wait_for_text("A network packet", HELP)
