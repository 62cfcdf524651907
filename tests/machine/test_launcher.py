"""The launcher, the change review, the search, the favourites and the toolbar in the machine."""

from harness import load_options
from harness.machine import application
from test_setup import FORM, TAB_BAR, enable_csm, enter_setup, open_form, start_in_setup

POPUP = (0, 94, 1024, 704)
TOOLBAR = (0, 40, 1024, 80)
HELP_LINE = (45, 590, 837, 690)
TREE, FAVORITES = (144, 108, 612, 624), (624, 108, 1006, 498)
LAUNCHER_HINT = (80, 695, 520, 760)
ROWS = (340, 130, 870, 700)
MAIN_FORM = 10004
FIRST_TILE, THIRD_TILE = (187, 320), (585, 320)


def leave_for_launcher(machine):
    machine.press("esc")
    machine.click_text("Ok", POPUP)
    machine.wait_for_text("Drag a button", LAUNCHER_HINT)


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
    machine.press("up", "\n")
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
    leave_for_launcher(machine)
    machine.screenshot("launcher")
    machine.click(*THIRD_TILE)
    machine.wait_for_log("shell: started")
    machine.press("x")
    machine.wait_for_text("Drag a button", LAUNCHER_HINT)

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


def test_other_drivers_links_keep_their_titles_and_way_back_in_another_language(machine):
    start_in_setup(machine)
    machine.click_text("English", TOOLBAR)
    machine.click_text("Fran", (0, 70, 600, 500))
    machine.wait_for_text("Outil", TAB_BAR)
    machine.click_text("Avanc", TAB_BAR)
    machine.wait_for_text("Configuration du processeur", FORM)
    machine.press("end")
    machine.wait_for_text("iSCSI Configuration", FORM)
    machine.screenshot("french_links")
    machine.click_text("Platform Configuration", FORM)
    machine.wait_for_text("Change Preferred Resolution", FORM)
    machine.press("esc")
    machine.wait_for_text("RAM Disk Configuration", FORM)


def test_a_favourite_from_the_tree_is_stored_and_leads_to_its_question(machine):
    start_in_setup(machine)
    machine.press("f9", "a", "\n")
    machine.wait_for_text("minimum of two characters", POPUP)
    machine.press("\n", "backspace", "z", "z", "q", "\n")
    machine.wait_for_text("did not match any results", POPUP)
    machine.press("\n", "esc", "f3")
    machine.click_text("Delete All")
    machine.click_text("System Time", TREE)
    machine.press("\n")
    machine.wait_for_text("System Time", FAVORITES)
    machine.press("esc")
    save(machine)
    entry = machine.variable("MyFav")
    assert len(entry) == 6 and entry.endswith(load_options.order(MAIN_FORM))
    assert machine.variable("CheckFavDelAll") == b"\0"

    enter_setup(machine)
    machine.press("f3")
    machine.click_text("System Time", FAVORITES)
    machine.press("f4")
    machine.wait_for_text("Motherboard", FORM)
    machine.wait_for_text("Set the time", HELP_LINE)


def test_the_boot_page_stores_a_dragged_order_and_a_bbs_row_boots(machine):
    for number, name in enumerate(("Apple", "Banana", "Cherry"), 1):
        machine.add_boot_option(number, application("test_loader"), name, optional_data=b"fail")
    start_in_setup(machine)
    before = machine.variable("BootOrder")
    leave_for_launcher(machine)
    machine.press(*["right"] * 3, "\n")
    machine.drag(machine.wait_for_text("Cherry", ROWS), machine.wait_for_text("Apple", ROWS))
    machine.screenshot("boot_page")
    machine.press("esc")
    machine.click_text("Ok", POPUP)
    machine.wait_for_variable("BootOrder", load_options.order(3, 1, 2) + before[6:])

    machine.wait_for_text("Drag a button", LAUNCHER_HINT)
    machine.press(*["right"] * 4, "\n")
    machine.wait_for_text("Banana", ROWS)
    machine.screenshot("bbs_page")
    machine.click_text("Banana", ROWS)
    machine.wait_for_log("loader: started as Boot0002")
