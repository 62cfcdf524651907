"""Copies the board's form source, with the engine's that it includes, and adds a setting, Wake on
Keyboard, to the Power page at a byte of "Setup" that no question of the board's own stores."""

import shutil
import sys
from pathlib import Path

ENGINE_FORMS = "engine/base/board_forms.form"
ANCHOR = '    help "Uses least power while off. Only the power button starts the machine then."\n'
SETTING = (
    '  oneof WakeOnKeyboard "Wake on Keyboard" at=Setup:146 choices=Switch default=1\n'
    '    help "A key press starts the machine."\n'
)


def main():
    root, output = Path(sys.argv[1]), Path(sys.argv[2])
    shutil.rmtree(output, ignore_errors=True)
    shutil.copytree(root / "board/forms", output / "board/forms",
                    ignore=shutil.ignore_patterns("*.cpp", "*.h", "CMakeLists.txt"))
    (output / ENGINE_FORMS).parent.mkdir(parents=True)
    shutil.copyfile(root / ENGINE_FORMS, output / ENGINE_FORMS)
    page = output / "board/forms/pages/advanced.form"
    text = page.read_text()
    if ANCHOR not in text:
        sys.exit(f"{page}: the Power page has changed; place the new setting again")
    page.write_text(text.replace(ANCHOR, ANCHOR + SETTING))


if __name__ == "__main__":
    main()
