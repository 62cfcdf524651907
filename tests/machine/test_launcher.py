"""The launcher, the change review, the search, the favourites and the toolbar in the machine."""

from harness import load_options
from harness.machine import application
from test_setup import FORM, TAB_BAR, enable_csm, enter_setup, open_form, start_in_setup

POPUP = (0, 94, 1024, 704)
TOOLBAR = (0, 40, 1024, 80)
FIRST_TILE, THIRD_TILE = (187, 320), (585, 320)


def save(machine):
    machine.press("f10")
    machine.wait_for_text("Save & reset", POPUP)
    machine.screenshot("review")
    machine.press("\n")
    machine.wait_for_reset()


def test_the_review_is_logged_with_the_favourites_and_the_led_setting(machine):
    start_in_setup(machine)
    enable_csm(machine)
    machine.press("f4")
    machine.click_text("OFF", POPUP)
    save(machine)
    assert "Launch CSM [Disabled]->[Enabled]\0" in machine.variable("BiosEventLog").decode("utf-16le")
    assert len(machine.variable("MyFav")) % 6 == 0
    led = machine.variable("SetupLedData")
    assert (led[0], led[3]) == (0, 0)

    enter_setup(machine)
    machine.click_text("Last Modified")
    machine.wait_for_text("Launch CSM", POPUP)
    machine.screenshot("last_modified")
    machine.press("esc", "f9")
    machine.type("boot\n")
    machine.wait_for_text("Fast Boot")
    machine.screenshot("search")
    machine.press("esc")
    open_form(machine, "My Favorites")
    machine.wait_for_text("Launch CSM", FORM)
    machine.screenshot("favorites_tab")
    machine.press("f3")
    machine.click_text("Delete All")
    machine.screenshot("favorites_page")
    machine.press("esc")
    save(machine)
    assert machine.variable("MyFav") is None
    assert machine.variable("CheckFavDelAll") == b"\1"


def test_the_launcher_runs_the_shell_and_keeps_its_order(machine):
    machine.add_boot_option(1, application("test_loader"), "Apple")
    start_in_setup(machine)
    before = machine.variable("BootOrder")
    assert before.startswith(load_options.order(1))
    machine.press("esc")
    machine.click_text("Ok", POPUP)
    machine.wait_for_text("Start", (80, 40, 400, 120))
    machine.screenshot("launcher")
    machine.click(*THIRD_TILE)
    machine.wait_for_log("shell: started")
    machine.press("x")
    machine.wait_for_text("Start", (80, 40, 400, 120))

    machine.drag(THIRD_TILE, FIRST_TILE)
    machine.click(386, 320)
    machine.wait_for_text("System Language", FORM)
    save(machine)
    assert machine.variable("FPLayoutOrder") == load_options.order(7, 5, 6, 8, 9)
    assert machine.variable("BootOrder") == before


def test_the_toolbar_switches_the_language_at_once(machine):
    start_in_setup(machine)
    machine.click_text("English", TOOLBAR)
    machine.screenshot("languages")
    machine.click_text("Fran", (0, 70, 600, 500))
    machine.wait_for_text("Outil", TAB_BAR)
    machine.screenshot("french")
    machine.wait_for_variable("PlatformLang", b"fr-FR\0")
