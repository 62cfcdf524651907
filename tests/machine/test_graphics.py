"""The graphics runtime with the board's fonts, pictures and pointer driver."""

import re

from emulator.qemu import FIRMWARE
from PIL import Image

ARROW, HAND = 2560, 2561
PICTURES = FIRMWARE / "artwork/images"


def shows_cursor(screen, image_id, x, y):
    with Image.open(PICTURES / f"{image_id}.png") as cursor:
        shown = screen.crop((x, y, x + cursor.width, y + cursor.height)).getdata()
        return all(pixel == expected[:3]
                   for pixel, expected in zip(shown, cursor.getdata()) if expected[3] == 255)


def test_page_is_drawn_and_follows_the_tablet(machine):
    machine.boot_application("graphics_check")
    machine.wait_for_log("check: page shown")
    first = machine.screenshot("first")
    assert first.size == (1024, 768)
    assert shows_cursor(first, ARROW, 512, 384)
    machine.wait_for_text("System settings")

    machine.move(200, 540)
    machine.wait_for_screen(lambda screen: shows_cursor(screen, HAND, 200, 540), "the hand")
    machine.click(200, 540)
    machine.wheel(-1)
    machine.wait_for_log("check: action")
    machine.move(512, 384)
    machine.wait_for_screen(lambda screen: screen == first, "the first picture")

    machine.press("esc")
    machine.wait_for_log("check: loop ended")
    assert re.findall("check: (.*)", machine.log) == [
        "page shown", "click at 100,40", "action 4", "action 13", "loop ended"]
