"""Copies the board's form source, with the engine's that it includes, and adds a setting, Wake on
Keyboard, to the Power page at a byte of "Setup" that the board's layout does not name, so that the
board's own questions may take any byte. Where the layout names every byte, "Setup" grows by one."""

import re
import shutil
import sys
from pathlib import Path

from forms import source
from forms.form_set import FormSet

ENGINE_FORMS = "engine/base/board_forms.form"
VARIABLES = "board/forms/variables.form"
ANCHOR = '    help "Uses least power while off. Only the power button starts the machine then."\n'
SETTING = (
    '  oneof WakeOnKeyboard "Wake on Keyboard" at=Setup:{offset} choices=Switch default=1\n'
    '    help "A key press starts the machine."\n'
)
SETUP_SIZE = re.compile(r"^(variable Setup .*\bsize=)(\d+)", re.MULTILINE)


def free_byte(forms):
    """The first byte of "Setup" that no question or field of the forms names, or past its end."""
    layout = FormSet(source.read(forms / "setup.form"), True).variables["Setup"].layout
    named = {byte for each in layout.fields.values()
             for byte in range(each.offset, each.offset + each.size)}
    return next((byte for byte in range(layout.size) if byte not in named), layout.size)


def main():
    root, output = Path(sys.argv[1]), Path(sys.argv[2])
    shutil.rmtree(output, ignore_errors=True)
    shutil.copytree(root / "board/forms", output / "board/forms",
                    ignore=shutil.ignore_patterns("*.cpp", "*.h", "CMakeLists.txt"))
    (output / ENGINE_FORMS).parent.mkdir(parents=True)
    shutil.copyfile(root / ENGINE_FORMS, output / ENGINE_FORMS)
    offset = free_byte(output / "board/forms")
    variables = output / VARIABLES
    text = variables.read_text()
    size = int(SETUP_SIZE.search(text)[2])
    if offset == size:
        variables.write_text(SETUP_SIZE.sub(rf"\g<1>{size + 1}", text, count=1))
    page, place = setting_place(output / "board/forms")
    text = page.read_text()
    page.write_text(text.replace(place, place + SETTING.format(offset=offset), 1))


def setting_place(forms):
    """The line after which the setting goes: on the reference board's Power page, where the test
    looks for it, or else first on the second form of the main form set (the first links to the
    tabs), so that a board's own pages build too."""
    page = forms / "pages/advanced.form"
    if page.exists() and ANCHOR in page.read_text():
        return page, ANCHOR
    heads = [each for each in source.read(forms / "setup.form") if each.keyword == "form"]
    if len(heads) < 2:
        sys.exit(f"{forms}: no form to add the next firmware's setting to")
    path, _, number = heads[1].where.rpartition(":")
    return Path(path), Path(path).read_text().split("\n")[int(number) - 1] + "\n"


if __name__ == "__main__":
    main()
