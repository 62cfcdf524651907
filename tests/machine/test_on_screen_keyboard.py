"""The board's on-screen keyboard, hosted by an edit box and worked with the tablet."""

from test_setup import start_in_setup

FRAME = (0xF0, 0x80, 0x40)
HOME = (212, 601)
HEADER = (300, -15)
TEXT_BOX, NUMBER_BOX = (300, 115), (300, 165)
SEARCH_BOX, SEARCH_RESULTS = (260, 127), (95, 210, 945, 680)

# From the keyboard's top left corner.
TEXT_KEYS = {"shift": (40, 113), "h": (290, 82), "i": (360, 51), "1": (62, 20),
             "backspace": (555, 20), "enter": (550, 82), "b": (270, 113), "o": (400, 51),
             "t": (240, 51)}
NUMERIC_KEYS = {"4": (75, 62), "2": (225, 102), "enter": (520, 140)}


def at(corner, offset):
    return corner[0] + offset[0], corner[1] + offset[1]


def wait_for_frame(machine, corner, shown=True):
    machine.wait_for_screen(
        lambda screen: (screen.getpixel(at(corner, (-1, -30))) == FRAME) == shown, "the frame")


def test_clicks_on_its_keys_type_into_an_edit_box(machine):
    machine.boot_application("edit_box_page")
    machine.wait_for_log("page: shown")

    machine.click(*TEXT_BOX)
    wait_for_frame(machine, HOME)
    for key in ("shift", "h", "i", "i", "backspace", "shift", "1"):
        machine.click(*at(HOME, TEXT_KEYS[key]))
    machine.screenshot("text")
    machine.click(*at(HOME, TEXT_KEYS["enter"]))
    machine.wait_for_log(r"page: committed \[Hi!\]")
    wait_for_frame(machine, HOME, shown=False)

    machine.click(*NUMBER_BOX)
    wait_for_frame(machine, HOME)
    moved = at(HOME, (-100, -300))
    machine.move(*at(HOME, HEADER))
    machine.button(True)
    machine.move(*at(moved, HEADER))
    machine.button(False)
    wait_for_frame(machine, moved)
    for key in "42":
        machine.click(*at(moved, NUMERIC_KEYS[key]))
    machine.screenshot("numeric")
    machine.click(*at(moved, NUMERIC_KEYS["enter"]))
    machine.wait_for_log(r"page: committed \[42\]")
    wait_for_frame(machine, moved, shown=False)


def test_it_types_a_search_in_setup(machine):
    start_in_setup(machine)
    machine.press("f9")
    machine.click(*SEARCH_BOX)
    wait_for_frame(machine, HOME)
    for key in "boot":
        machine.click(*at(HOME, TEXT_KEYS[key]))
    machine.click(*at(HOME, TEXT_KEYS["enter"]))
    wait_for_frame(machine, HOME, shown=False)
    machine.wait_for_text("Fast Boot", SEARCH_RESULTS)
    machine.screenshot("search")
