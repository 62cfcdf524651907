"""Rebuilds the text screen from what the firmware mirrors to the serial port."""

import re

COLUMNS, ROWS = 100, 31
TOKEN = re.compile(r"\x1b\[([=?\d;]*)([A-Za-z])|([^\x1b])", re.DOTALL)


def render(output):
    cells, row, column = {}, 0, 0
    for parameters, command, character in TOKEN.findall(output.rpartition("\x1b[2J")[2]):
        if command == "H":
            row, column = (int(number) - 1 for number in (parameters or "1;1").split(";"))
        elif command in ("C", "D"):
            column += int(parameters or 1) * (1 if command == "C" else -1)
        elif character == "\r":
            column = 0
        elif character == "\n":
            row += 1
        elif character == "\b":
            column -= 1
        elif character:
            cells[row, column] = character
            row, column = (row + 1, 0) if column == COLUMNS - 1 else (row, column + 1)
    top = max(0, row + 1 - ROWS)
    return ["".join(cells.get((top + y, x), " ") for x in range(COLUMNS)).rstrip()
            for y in range(ROWS)]
