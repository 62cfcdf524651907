"""The third-party libraries on the firmware's own run time."""

import io
import lzma

from PIL import Image

ORANGE = (255, 128, 0)


def test_lzma_png_and_skia_run_in_the_machine(machine):
    picture = Image.new("RGB", (81, 40))
    picture.paste(ORANGE, (0, 0, 40, 40))
    png = io.BytesIO()
    picture.save(png, "PNG")

    machine.boot_application("library_check", lzma.compress(png.getvalue(), lzma.FORMAT_ALONE))

    machine.wait_for_log("check: damaged picture refused")
    machine.wait_for_log("check: fourth root of the width 3.000")
    screen = machine.screenshot()
    assert screen.getpixel((20, 20)) == ORANGE
    assert 64 < screen.getpixel((40, 20))[0] < 192
    assert screen.getpixel((60, 20)) == (0, 0, 0)
