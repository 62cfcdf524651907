"""Measures the driver in the emulated machine and prints each figure beside its bar.

Times are cycles counted inside the machine, and are only ever compared with other times from the
same host. Other work on the host can only lengthen them, so each is the best of several; a boot,
timed by the host, is compared with the firmware's own in the same round.
"""

import contextlib
import lzma
import math
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from emulator.drive import DEFAULT_LOADER
from emulator.qemu import FIRMWARE
from harness.machine import TIMEOUT, WAIT_FOR_EVER, Machine
from harness.network import Network
from test_iko_mode import TUNING
from test_online_update import (ARCHIVE, DHCP, INDEX, LEFT_BUTTON, choose, index, start_online,
                                try_again_after)
from test_setup import DIALOG, FORM, TAB_BAR, confirm_on_exit_tab, memory_at_entry

TOOLS = Path(__file__).resolve().parents[2] / "tools"
BOOTS = 5
MEGABYTE = 1_000_000
TABS = 8
QUESTIONS_PER_FORM = 50
TITLE = (0, 111, 837, 155)
# The forms below each tab, and the row of each link: from the top, or if negative from the bottom.
LINKS = {
    "Main": {"Security": -1},
    "Tuning": {"Memory Timings": -3},
    "Advanced": {"CPU": 0, "SATA": 1, "Onboard": 2, "Power": 3, "Network": 4, "Health": 5},
    "Monitor": {"CPU Fan": -3, "Chassis Fan": -2, "Chassis": -1},
    "Boot": {"Configuration": 0, "Compatibility": 1, "Secure Boot": 2},
    "Tool": {},
    "My Favorites": {},
}
# Help, favourites, fans, search and the review of changes.
PAGE_KEYS = ("f1", "f3", "f6", "f9", "f10")
# Timings against the firmware on its own are taken by the host, alternating, and the best is kept.
ROUNDS = 3
BOOT_ROUNDS = 5  # A boot is long, so the host disturbs it more.
SETTLED = 1.5  # Seconds without a change on the screen.
LOG_INTERVAL = 0.005
# With a boot menu the firmware waits at its logo this long, and counts down in the line below it.
SPLASH_TIME = 30_000
COUNTDOWN = (0, 540, 800, 600)
SYSTEM_TIME = (540, 440, 837, 472)  # On the Main form, and it ticks.
LOADER_MENU = "Restart into the firmware's setup"
SETUP_DRIVER = "board: loading the setup driver"
# The firmware is about to call an image's entry; after the line above, the setup driver's.
DRIVER_ENTRY = "progress 0x03040002"
READY_TO_BOOT = "progress 0x03051001"


@contextlib.contextmanager
def new_machine(meter=None):
    with tempfile.TemporaryDirectory() as name:
        machine = Machine(Path(name), Path(name))
        if meter:
            machine.add_driver("setup_meter")
            machine.board.settings["meter"] = meter
        try:
            yield machine
        finally:
            machine.power_off()


@contextlib.contextmanager
def firmware_alone():
    """The same emulated machine without the board's option ROM."""
    with new_machine() as machine:
        machine.board.rom = None
        machine.board.settings.clear()
        yield machine


def look(machine, box, hidden):
    image = machine.screenshot()
    for part in hidden:
        image.paste((0, 0, 0), part)
    return image.crop(box)


def screen_changes(machine, box, hidden):
    """Each time the screen differs from the last look, with the host's time of that look."""
    last = look(machine, box, hidden)
    while True:
        now = time.monotonic()
        image = look(machine, box, hidden)
        if image != last:
            last = image
            yield now
        else:
            yield None


def settle(machine, key, box=None, hidden=(), shown=lambda: True):
    """Seconds from the key to the screen's last change before it stays the same for a while.

    On a busy host the screen may rest between the first effect of a key and the page that it
    leads to, so a rest counts only once shown() is true.
    """
    changes = screen_changes(machine, box, hidden)
    next(changes)
    machine.press(key, wait=False)
    start = time.monotonic()
    changed = None
    for change in changes:
        changed = change or changed
        if changed and time.monotonic() - changed > SETTLED and shown():
            return changed - start
        if time.monotonic() - start > TIMEOUT:
            raise AssertionError(f"the screen did not settle after {key!r}")


def text_menu():
    """The firmware's own menu, entered with Esc at its logo: entry and one row."""
    with firmware_alone() as machine:
        machine.qemu_arguments += ["-boot", f"menu=on,splash-time={SPLASH_TIME}"]
        machine.power_on()
        machine.wait_for_screen(lambda image: image.crop(COUNTDOWN).getbbox(), "the countdown")
        return (settle(machine, "esc", shown=lambda: machine.find_text("Continue")),
                settle(machine, "down"))


def our_setup():
    """Delete at the logo, and one row: the form area without the clocks and readings."""
    with new_machine() as machine:
        machine.set_timeout(WAIT_FOR_EVER)
        machine.boot()
        wait_for_rest(machine)
        return (settle(machine, "delete", FORM, [SYSTEM_TIME],
                       lambda: machine.find_text("System Language", FORM)),
                settle(machine, "down", FORM, [SYSTEM_TIME]))


def against_text_menu():
    theirs, ours = [], []
    for _ in range(ROUNDS):
        theirs.append(text_menu())
        ours.append(our_setup())
    (their_entry, their_row), (our_entry, our_row) = (map(min, zip(*times))
                                                      for times in (theirs, ours))
    yield "key to settled first page / the firmware's text menu", our_entry / their_entry, 1, ""
    yield "focus moves one row, settled / the text menu's row", our_row / their_row, 0.5, ""


def marks_reached(log, marks):
    """How many of the marks the log shows, each after the one before it."""
    position = 0
    for count, mark in enumerate(marks):
        position = log.find(mark, position)
        if position < 0:
            return count
        position += len(mark)
    return len(marks)


def time_boot(machine, marks=()):
    """Seconds from power-on to the loader's menu on the serial console, and to each mark in the
    log, each counted only after the one before it. The machine may have booted before: only what
    this boot writes counts."""
    serial_start, log_start = len(machine.serial), len(machine.log)
    seen = {}
    start = time.monotonic()
    machine.power_on()
    while LOADER_MENU not in machine.serial[serial_start:]:
        now = time.monotonic()
        log = machine.log[log_start:]
        for mark in marks[len(seen):marks_reached(log, marks)]:
            seen[mark] = now - start
        if now - start > TIMEOUT:
            raise AssertionError(f"no loader's menu; the log ends {log[-500:]}")
        time.sleep(LOG_INTERVAL)
    elapsed = time.monotonic() - start
    machine.power_off()
    return elapsed, seen


@contextlib.contextmanager
def booted_before(machine):
    """A machine with the loader's disk that has booted once already.

    The first boot of a new variable store also writes the factory settings, the firmware's and the
    board's, as happens once in a machine's life; every boot after it is what a user waits for.
    """
    machine.add_disk({DEFAULT_LOADER: FIRMWARE / "grub.efi"})
    time_boot(machine)
    yield machine


def boot_without_setup(machine, timeout):
    """Seconds to the loader less the timeout; the firmware's taking in of the setup volume and
    loading of the driver; and the driver's own part, from its entry."""
    loader, marks = time_boot(machine, (SETUP_DRIVER, DRIVER_ENTRY, READY_TO_BOOT))
    # Loading the loader is the same work as the firmware's own; what the driver adds ends there.
    return (loader - timeout, marks[DRIVER_ENTRY] - marks[SETUP_DRIVER],
            marks[READY_TO_BOOT] - marks[DRIVER_ENTRY])


@contextlib.contextmanager
def board_with_timeout(timeout):
    with new_machine() as machine:
        machine.board.settings.pop("trace")
        machine.set_timeout(timeout)
        with booted_before(machine):
            yield machine


def boot_to_loader():
    """Each round boots the firmware alone, then the board with Timeout 0 and with Timeout 5, so
    that the boots compared come from the same moment of a host whose load changes, and takes
    each difference against the firmware's boot of that round. Of the rounds the middle one is
    kept: a busy moment that lengthens one boot moves it less than it moves a difference of the
    best boots of each kind, which may come from different moments. The driver's share runs from
    its entry; before it the firmware takes in the setup volume and loads the driver, whose cost
    follows the size of the driver's file. The board's share is what those two leave of the
    difference."""
    alone, ours, waiting = [], [], []
    with (firmware_alone() as bare, booted_before(bare), board_with_timeout(0) as quick,
          board_with_timeout(5) as slow):
        for _ in range(BOOT_ROUNDS):
            alone.append(time_boot(bare)[0])
            ours.append(boot_without_setup(quick, 0))
            waiting.append(boot_without_setup(slow, 5))
    whole, load, driver = (
        statistics.median(100 * share(bare, boot) / bare for bare, boot in zip(alone, ours))
        for share in (lambda bare, boot: boot[0] - bare, lambda _, boot: boot[1],
                      lambda _, boot: boot[2]))
    waited = statistics.median(100 * (boot[0] - bare) / bare for bare, boot in zip(alone, waiting))
    yield "boot to the loader, Timeout 0: more than the firmware alone", whole, 5, "%"
    yield "... of which the driver's: entry, POST screen, boot flow", driver, 2, "%"
    yield "... the firmware taking in the setup volume and loading the driver", load, 5, "%"
    yield "... and the reference board's", whole - driver - load, 5, "%"
    yield ("boot to the loader, Timeout 5 without a key, less 5 s: more than the firmware",
           waited, 5, "%")


def driver_entry():
    entries, waits = [], []
    with new_machine("start") as machine:
        for _ in range(BOOTS):
            machine.boot()
            machine.power_off()
        for entry, wait in re.findall(r"meter: the entry took (\d+), reached at (\d+)", machine.log):
            entries.append(int(entry))
            waits.append(int(wait))
    yield "driver entry / firmware's time to reach it", 100 * min(entries) / min(waits), 5, "%"


def wait_for_rest(machine):
    """Until the tabs and the form look the same three times in a row."""
    seen = []

    def at_rest():
        seen.append(machine.screenshot().crop(FORM))
        return seen[-3:] == seen[-1:] * 3

    machine.wait_until(at_rest, "the animation to end")


def time_keys(keys):
    """For Delete at the logo and each of the keys after it: its best time, in blends."""
    runs, blends = [], []
    with new_machine("keys") as machine:
        for _ in range(BOOTS):
            machine.boot_to_setup()
            runs.append([])
            for key in [None, *keys]:
                if key:
                    wait_for_rest(machine)
                    machine.press(key)
                line = machine.wait_for_log(r"meter: key \d+ took (\d+), a blend (\d+)")
                runs[-1].append(int(line[1]))
                blends.append(int(line[2]))
            machine.power_off()
    return [min(times) / min(blends) for times in zip(*runs)]


def response():
    rows = ["down"] * 3 + ["up"] * 3
    entry, *times = time_keys(rows + ["right"] * TABS)
    yield "hot key to usable page / one full-screen blend", entry, 75, ""
    yield "focus moves one row (the slowest) / one blend", max(times[:len(rows)]), 4, ""
    yield "tab switch to its first frame (the slowest) / one blend", max(times[len(rows):]), 15, ""


def compile_large_form_set(questions, folder):
    """Each question has a default, a condition on another question and a check."""
    guid = "7E0B4C26-91D5-4A68-B3F7-52A9C1D8E043"
    lines = [f'formset {guid} "Large"', f"variable Large {guid} nv bs size={max(questions, 1)}",
             'form Top "Large" id=1']
    forms = range(questions // QUESTIONS_PER_FORM)
    lines += [f'  link Link{form} "Form {form}" to=Form{form}' for form in forms]
    for form in forms:
        lines.append(f'form Form{form} "Form {form}" id={form + 2}')
        for n in range(form * QUESTIONS_PER_FORM, (form + 1) * QUESTIONS_PER_FORM):
            lines += [f"  suppress-if Value{questions - 1 - n} == 3",
                      f'    numeric Value{n} "Value {n}" at=Large:{n} max=99 default=1',
                      f'      no-submit-if Value{n} == 77 "Not 77."']
    source = folder / f"large{questions}.form"
    source.write_text("\n".join(lines) + "\n")
    subprocess.run([sys.executable, TOOLS / "compile_forms.py", source, source.with_suffix("")],
                   check=True)
    return source.with_suffix(".hii")


def model_scaling():
    sizes = (0, 500, 5000)
    with new_machine() as machine:
        for number, questions in enumerate(sizes):
            forms = compile_large_form_set(questions, machine.scratch)
            machine.qemu_arguments += ["-fw_cfg", f"name=opt/zelm/forms{number},file={forms}"]
        machine.boot_application("model_check")
        machine.wait_for_log("check: done")
        log = machine.log
    for job in ("build", "save"):
        # What the machine's own forms cost is taken off, or it would hide the growth.
        none, few, many = (min(map(int, re.findall(rf"forms{number} .*{job} Success (\d+)", log)))
                           for number in range(len(sizes)))
        name = f"model {job}: 5,000 questions / 500"
        if few <= none:
            # Then the small set's cost is lost in the host's noise, and any ratio would be a guess
            # that could pass for a good one.
            print(f"{name}: 500 questions took no longer than none; run again on an idle host",
                  file=sys.stderr)
            yield name, math.inf, 12, ""
            continue
        yield name, (many - none) / (few - none), 12, ""


def open_row(machine, row):
    machine.press(*(["home"] + ["down"] * row if row >= 0 else ["end"] + ["up"] * (-row - 1)), "\n")


def visit_every_page(machine):
    for tab, links in LINKS.items():
        machine.click_text(tab, TAB_BAR)
        wait_for_rest(machine)
        for title, row in links.items():
            open_row(machine, row)
            machine.wait_for_text(title, TITLE)
            machine.press("esc")

    machine.click_text("Advanced", TAB_BAR)
    other_drivers = int.from_bytes(machine.variable("DynamicPageCount"), "little")
    for row in range(-other_drivers, 0):
        wait_for_rest(machine)
        open_row(machine, row)
        wait_for_rest(machine)
        machine.press("esc")

    machine.click_text("Tool", TAB_BAR)
    machine.click_text("Flash 3 Utility", FORM)
    machine.wait_for_text("update method", DIALOG)
    machine.press("esc", "esc")
    machine.wait_for_text("Do you want to leave", DIALOG)
    machine.press("\n")
    machine.click_text("User Profile", FORM)
    wait_for_rest(machine)
    machine.press("esc")

    for key in PAGE_KEYS:
        machine.press(key)
        wait_for_rest(machine)
        machine.press("esc")
    machine.press("f7")
    machine.wait_for_text("Iko System Tuning", TUNING)
    machine.press("f7")


def memory():
    with new_machine("memory") as machine:
        machine.boot_to_setup()
        # With nothing to boot, setup comes up again each time that it is left.
        entries = [memory_at_entry(machine)]
        for run in range(10):
            if run == 0:
                visit_every_page(machine)
                confirm_on_exit_tab(machine, "Discard Changes & Exit", "Quit without saving?")
            else:
                machine.press("left", "left", "down", "\n", "\n")
            entries.append(memory_at_entry(machine))
    yield "peak pool memory after visiting every page", entries[10][1] / MEGABYTE, 96, " MB"
    yield ("memory in use after setup run 10 minus after run 2",
           entries[10][0] - entries[2][0], 0, " bytes")


def size():
    packed = lzma.compress((FIRMWARE / "setup.fv").read_bytes(), preset=9)
    yield "`setup.fv` with fonts and artwork, xz-compressed", len(packed) / MEGABYTE, 2.5, " MB"


def download():
    """Each file is no archive, so the attempt ends right after its last byte."""
    def seconds_for(mebibytes):
        network.publish(ARCHIVE, bytes(mebibytes << 20))
        choose(machine, DHCP, "Network Connection")
        machine.wait_for_text("image.zip", DIALOG)
        machine.move(*LEFT_BUTTON)
        start = time.monotonic()
        machine.press("\n", wait=False)
        machine.wait_for_log("zipRomSize", timeout=600)
        seconds = time.monotonic() - start
        try_again_after(machine, "File not found!")
        return seconds

    with new_machine() as machine, contextlib.closing(Network(machine)) as network:
        network.publish(INDEX, index(810))
        start_online(machine)
        yield "download: 16 MiB / 4 MiB", seconds_for(16) / seconds_for(4), 5, ""


def main():
    print("| figure | measured | bar | |\n|---|---|---|---|")
    missed = False
    for measure in (against_text_menu, boot_to_loader, driver_entry, response, model_scaling,
                    download, memory, size):
        for name, value, bar, unit in measure():
            missed |= value > bar
            verdict = "MISSED" if value > bar else "met"
            print(f"| {name} | {round(value, 2):g}{unit} | {bar}{unit} | {verdict} |", flush=True)
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
