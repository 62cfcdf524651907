"""The boxes and menus that other firmware modules get through the POST-screen protocol."""

import re
from pathlib import Path

from make_fonts import console_cells

GLYPH_SOURCE = Path("/usr/share/unifont/unifont.hex")
CELL_WIDTH, CELL_HEIGHT = 8, 19
COLUMNS, ROWS = 100, 31
BLACK, BLUE, RED = (0, 0, 0), (0, 0, 0x98), (0x98, 0, 0)

YES_NO_BOX = ["┌── Test ───┐",
              "│           │",
              "│ Continue? │",
              "│           │",
              "├───────────┤",
              "│ Yes No    │",
              "└───────────┘"]


def background(screen, column, row):
    """The colour at the corner of a cell; the text screen is centred on the display."""
    left = (screen.width - COLUMNS * CELL_WIDTH) // 2
    top = (screen.height - ROWS * CELL_HEIGHT) // 2
    return screen.getpixel((left + column * CELL_WIDTH, top + row * CELL_HEIGHT))


def wait_for_rows(machine, column, row, lines):
    def shown():
        rows = machine.console()[row:row + len(lines)]
        return [text[column:column + len(lines[0])] for text in rows] == lines

    machine.wait_until(shown, f"{lines} at column {column}, row {row}")


def check_message_boxes(machine):
    rounds = ((["enter"], 0), (["right", "enter"], 1), (["esc"], 1))
    for number, (keys, answer) in enumerate(rounds):
        wait_for_rows(machine, 43, 12, YES_NO_BOX)
        machine.wait_for_screen(lambda screen: [background(screen, column, 17) for column in
                                                (42, 43, 45, 49)] == [BLACK, BLUE, BLACK, BLUE])
        machine.screenshot("message")
        machine.press(*keys)
        machine.wait_for_log(f"boxes: message {number}: {answer}$")

    machine.wait_for_console("Cancel")
    machine.wait_for_screen(lambda screen: background(screen, 50, 13) == RED)
    machine.screenshot("options")
    machine.press("right", "right", "right", "enter")
    machine.wait_for_log("boxes: option 2$")

    machine.wait_for_console("Up or F1")
    machine.press("a", "down", "f1")
    machine.wait_for_log("boxes: hot key b, selection ee$")


def check_progress(machine):
    for text, cells, key in (("0%", 0, "a"), ("57%", 12, "b"), ("100%", 24, "c")):
        separator = "├" + ("─" * (12 - len(text) // 2) + text).ljust(24, "─") + "┤"
        wait_for_rows(machine, 37, 16, [separator, "│" + ("█" * cells).ljust(24) + "│"])
        machine.screenshot(f"progress-{cells}")
        machine.press(key)
        machine.wait_for_log(f"boxes: progress key {key}$")


def check_input(machine):
    machine.wait_for_console("Number  [    ]")
    machine.press("1", "a", "@", "2", "enter", "p", "w")
    machine.wait_for_console("Number  [12  ]")
    machine.wait_for_console("Secret  [**      ]")
    machine.screenshot("input")
    machine.press("enter")
    machine.wait_for_log(r"boxes: input Success \[12\] \[pw\]$")

    machine.press("3", "esc")
    machine.wait_for_log(r"boxes: input Aborted \[12\] \[pw\]$")


def check_menus(machine):
    machine.wait_for_console("Esc leaves")
    machine.screenshot("menu")
    for keys, result in ((["down", "enter"], "Success, selection 3"),
                         (["up", "enter"], "Success, selection 3"),
                         (["esc"], "Aborted, selection 0")):
        machine.press(*keys)
        machine.wait_for_log(f"boxes: menu {result}, last kind 2$")

    machine.wait_until(lambda: sum("Item A" in row for row in machine.console()) == 19, "19 rows")
    machine.wait_for_console("Esc leaves")
    machine.screenshot("long-menu")
    machine.press("up", "enter")
    machine.wait_for_log("boxes: menu Success, selection 29,")


def test_an_application_uses_every_kind_of_box(machine):
    machine.boot_application("text_boxes")
    check_input(machine)
    check_menus(machine)
    check_message_boxes(machine)
    check_progress(machine)
    machine.wait_for_log("boxes: information Success")
    machine.wait_for_console("All done")


def pixel_rows(text):
    """The text in the console's added glyphs, as rows of "0" and "1"."""
    font = dict(line.split(":") for line in GLYPH_SOURCE.read_text().split())
    bitmaps = [bytes.fromhex(font[f"{ord(character):04X}"]) for character in text]
    cells = [cell for bitmap in bitmaps for cell in console_cells(bitmap, rows_above=0)]
    return ["".join(f"{byte:08b}" for byte in row) for row in zip(*cells)]


def shows(screen, rows):
    light = screen.convert("L").point(lambda value: ord("1" if value > 100 else "0"))
    return re.search(f".{{{screen.width - len(rows[0])}}}".join(rows), light.tobytes().decode())


def test_a_box_shows_cyrillic_and_double_width_text(machine):
    words = [pixel_rows(word) for word in ("Пароль", "ひらがな", "パスワード")]
    machine.boot_application("glyph_box")
    machine.wait_for_console("Yes")
    machine.wait_for_screen(lambda screen: all(shows(screen, rows) for rows in words), "the glyphs")
    machine.screenshot("glyphs")


COLOURED_MESSAGE = ["│The fan on the processor, CPU_FAN1, stopped│",
                    "│  turning a moment ago. Check its cable.   │"]


def test_a_box_wraps_coloured_text_by_the_cells_it_takes(machine):
    """The escapes take no cells, a word that ends at the last column stays on its line, and the
    red that one sets goes on into the next line."""
    machine.boot_application("colour_box")
    wait_for_rows(machine, 27, 13, COLOURED_MESSAGE)
    cells = ((53, 13, BLUE), (54, 13, RED), (70, 13, RED), (29, 14, BLUE), (30, 14, RED),
             (36, 14, RED), (37, 14, BLUE))
    machine.wait_for_screen(lambda screen: all(background(screen, column, row) == colour
                                               for column, row, colour in cells), "the red words")
    machine.screenshot("coloured-message")
