"""Setup on a display that has no mode of the size its pages were designed for."""

import pytest
from harness.machine import HEIGHT, WIDTH, application
from test_iko_mode import TUNING
from test_setup import DIALOG, FORM, TAB_BAR


@pytest.mark.parametrize("width, height", [(1280, 1024), (1920, 1080)])
def test_the_pages_fill_the_screen_and_the_pointer_hits(machine, width, height):
    def scaled(left, top, right, bottom):
        return (left * width // WIDTH, top * height // HEIGHT,
                right * width // WIDTH, bottom * height // HEIGHT)

    machine.use_screen(width, height)
    machine.add_boot_option(1, application("test_loader"))
    machine.boot_to_setup()
    machine.wait_for_text("System Language", scaled(*FORM))
    assert machine.screenshot("main").size == (width, height)

    machine.press("f7")
    machine.wait_for_text("Iko System Tuning", scaled(*TUNING))
    machine.screenshot("iko_mode")
    machine.press("f7")
    machine.click_text("Exit", scaled(*TAB_BAR))
    machine.click_text("Discard Changes & Exit", scaled(*FORM))
    machine.wait_for_text("Quit without saving?", scaled(*DIALOG))
    machine.screenshot("dialog")
    machine.press("\n")
    machine.wait_for_log("loader: started as Boot0001")
