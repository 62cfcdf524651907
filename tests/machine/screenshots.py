"""Takes the pictures in docs/screenshots."""

import tempfile
from pathlib import Path

from harness.machine import Machine, application
from test_iko_mode import TUNING, open_fan
from test_setup import FORM, open_form, start_in_setup

FOLDER = Path(__file__).parents[2] / "docs" / "screenshots"
POINTER_PARK = (1000, 760)
POINTER_BOX = (990, 750, 1024, 768)


def take(machine, name):
    """Once the pointer is out of the way. Pages with animations never come to rest, so only the
    pointer's new place is watched: three equal looks there mean that the pass that moved it, and
    erased it where it was, is over."""
    machine.move(*POINTER_PARK)
    seen = []

    def pointer_parked(image):
        seen.append(image.crop(POINTER_BOX).tobytes())
        return seen[-3:] == seen[-1:] * 3

    image = machine.wait_for_screen(pointer_parked, "the pointer to be parked")
    image.convert("RGB").save(FOLDER / f"{name}.png", optimize=True)


def main():
    FOLDER.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        machine = Machine(Path(scratch), Path(scratch))
        for number, name in enumerate(("Debian", "Rescue system"), 1):
            machine.add_boot_option(number, application("test_loader"), name)
        start_in_setup(machine)
        open_form(machine, "Tuning")
        machine.wait_for_text("CAS Latency", FORM)
        take(machine, "advanced-mode")
        machine.press("f7")
        machine.wait_for_text("Iko System Tuning", TUNING)
        take(machine, "iko-mode")
        open_fan(machine, "CHA1 FAN")
        take(machine, "fan-control")
        machine.power_off()


if __name__ == "__main__":
    main()
