"""The string and form compilers refuse bad sources with the file, the line and the reason."""

import subprocess
import sys
from pathlib import Path

import compile_strings
import make_fonts
import hii
import pytest

ROOT = Path(__file__).parents[2]
TOOLS = ROOT / "tools"
GUID = "11111111-2222-3333-4444-555555555555"
FORM_HEAD = f'formset {GUID} "T"\nvariable V {GUID} nv bs size=2\nform F "F" id=1\n'


def failure_of(tool, *arguments):
    result = subprocess.run([sys.executable, TOOLS / tool, *arguments], capture_output=True, text=True)
    assert result.returncode == 1
    return result.stderr


@pytest.mark.parametrize(
    "english, german, message",
    [
        ('1 A "a"\n1 B "b"', "", "en-US.txt:2: duplicate id 1"),
        ('1 A "%d of %s"', 'A "%s von %d"', "de-DE.txt:1: the conversions ['%s', '%d'] differ"),
        ('1 A "a"', 'B "b"', "de-DE.txt:1: there is no English string named B"),
        ('1 A "\U0001f600"', "", "en-US.txt:1: a character is outside UCS-2"),
    ],
)
def test_string_errors(tmp_path, english, german, message):
    (tmp_path / "en-US.txt").write_text(english)
    (tmp_path / "de-DE.txt").write_text(german)
    outputs = ["--package-list", tmp_path / "out.hii", "--header", tmp_path / "out.h"]
    assert message in failure_of("compile_strings.py", tmp_path, "--guid", GUID, *outputs)


def test_strings_that_a_language_lacks_are_listed(tmp_path):
    (tmp_path / "en-US.txt").write_text('1 A "a"\n2 B "b"\n3 C "c" verbatim\n4 D "d"\n')
    (tmp_path / "de-DE.txt").write_text('A "a"\n')
    (tmp_path / "fr-FR.txt").write_text('A "à"\nB "b"\nD "d"\n')
    outputs = ["--package-list", tmp_path / "out.hii", "--header", tmp_path / "out.h"]
    result = subprocess.run(
        [sys.executable, TOOLS / "compile_strings.py", tmp_path, "--guid", GUID, *outputs],
        capture_output=True,
        text=True,
    )
    assert result.returncode == 0
    assert result.stderr.splitlines() == [
        f"{tmp_path / 'de-DE.txt'}: 2 strings without a translation, shown in English: B, D"
    ]


def test_the_driver_strings_are_whole_in_every_language():
    _, _, lacking = compile_strings.compile_folder(ROOT / "resources" / "strings")
    assert lacking == {language: [] for language in hii.LANGUAGES[1:]}


@pytest.mark.parametrize(
    "line, message",
    [
        ('numeric N "n" at=V:1 size=2', "the question does not fit V"),
        ('numeric N "n" at=V max=9 default=10', "the default is outside the range"),
        ('checkbox C "c" at=V default=on rest', "checkbox does not know rest"),
        ("suppress-if Missing == 1", "there is no question named Missing"),
        ('link L "l" to=Nowhere', "there is no form named Nowhere"),
        ("suppress-if 1 == action.Gone", "there is no action named Gone"),
    ],
)
def test_form_errors(tmp_path, line, message):
    source = tmp_path / "a.form"
    source.write_text(f"{FORM_HEAD}  {line}\n")
    assert f"a.form:4: {message}" in failure_of("compile_forms.py", source, tmp_path / "out")


def test_a_condition_names_an_action_by_its_code(tmp_path):
    packages = []
    for condition in ("N == 9", "N == action.Review"):
        source = tmp_path / "a.form"
        source.write_text(f'{FORM_HEAD}  numeric N "n" at=V\n  suppress-if {condition}\n'
                          '    text "t" "v"\nsetup-action Review 9\n')
        subprocess.run([sys.executable, TOOLS / "compile_forms.py", source, tmp_path / "out"],
                       check=True)
        packages.append((tmp_path / "out.hii").read_bytes())
    assert packages[0] == packages[1]


@pytest.mark.parametrize(
    "rows, message",
    [
        ("  field A at=1 size=2", "3: A does not fit V"),
        ("  field A at=0\n  field A at=0", "4: A is defined twice"),
        ("  field A at=0 size=2\n  field B at=1", "4: B overlaps A (3) in V"),
        ("  field A at=1", "5: N overlaps A (3) in V"),  # The question that stores byte 1.
        ("  field A at=0\n  field B at=1\n  field C at=0 size=2",
         "5: C overlaps A (3) and B (4) in V"),
        ('  option 1 "one"', "3: option cannot stand in a variable"),
        ("  bytes 2 at=1", "3: at= names a field or a question, which then moves with it"),
        ("  bytes 2 at=M", "3: V has no field or question named M"),
        ("  field A at=0\n  bytes 1 2 at=A", "4: A has 1 bytes, and the row gives 2"),
        ("  bytes 256 at=N", "3: a byte is a number from 0 to 255"),
    ],
)
def test_named_byte_errors(tmp_path, rows, message):
    source = tmp_path / "a.form"
    source.write_text(named_bytes_source(rows))
    for line in (3, 4):
        message = message.replace(f"({line})", f"({source}:{line})")
    assert f"a.form:{message}" in failure_of("compile_forms.py", source, tmp_path / "out")


def named_bytes_source(rows):
    head = f'formset {GUID} "T"\nvariable V {GUID} nv bs create size=2\n{rows}\n'
    return f'{head}form F "F" id=1\n  numeric N "n" at=V:1 default=3\n'


def test_first_values_follow_their_names_and_name_the_bytes_for_the_next_firmware(tmp_path):
    source = tmp_path / "a.form"
    source.write_text(named_bytes_source("  field A at=0\n  bytes 7 at=A\n  bytes 9 at=N"))
    subprocess.run([sys.executable, TOOLS / "compile_forms.py", source, tmp_path / "out"], check=True)
    header = (tmp_path / "out.h").read_text()
    assert "kVContents = {7, 9};" in header
    assert "kVNamed = {3};" in header


@pytest.mark.parametrize("first, second, message", [
    ('checkbox A "a" at=V:0 default=on', 'checkbox B "b" at=V:0 default=off',
     "5: B shares bytes of V with A (4) but has another default"),
    ('checkbox A "a" at=V:0 default=on', 'numeric B "b" at=V:0 size=2 default=1',
     "5: B shares bytes of V with A (4) but has another size"),
    # Inside the first: V is two bytes.
    ('numeric A "a" at=V:0 size=2 default=1', 'numeric B "b" at=V:1 default=1',
     "5: B shares bytes of V with A (4) but has another offset"),
    # Every question that it overlaps, not only the first.
    ('checkbox A "a" at=V:0 default=on\n  checkbox C "c" at=V:1 default=on',
     'numeric B "b" at=V:0 size=2 default=1',
     "6: B shares bytes of V with A (4) and C (5) but has another offset, size and default"),
])
def test_questions_that_share_bytes_agree_on_where_and_default(tmp_path, first, second, message):
    source = tmp_path / "a.form"
    source.write_text(f"{FORM_HEAD}  {first}\n  {second}\n")
    error = failure_of("compile_forms.py", source, tmp_path / "out")
    for line in (4, 5):
        message = message.replace(f"({line})", f"({source}:{line})")
    assert f"a.form:{message}" in error


def test_questions_that_show_one_setting_build(tmp_path):
    source = tmp_path / "a.form"
    source.write_text(f'{FORM_HEAD}  checkbox A "a" at=V:1 default=on\n'
                      f'  oneof B "b" at=V:1 default=1\n    option 0 "off"\n    option 1 "on"\n'
                      f'  numeric C "c" at=V:1 max=1 default=1\n')
    subprocess.run([sys.executable, TOOLS / "compile_forms.py", source, tmp_path / "out"],
                   check=True)


@pytest.mark.parametrize("name, line, message", [
    ("de.txt", '"T" "T"', "de.txt: the languages are fr-FR, zh-cht"),
    ("de-DE.txt", '"T" "%d T"', "de-DE.txt:1: the conversions ['%d'] differ"),
])
def test_translation_errors(tmp_path, name, line, message):
    source, folder = tmp_path / "a.form", tmp_path / "strings"
    source.write_text(FORM_HEAD)
    folder.mkdir()
    (folder / name).write_text(line)
    assert message in failure_of("check_translations.py", folder, tmp_path / "stamp", source)


# A form set as the build sees it: a top file that includes a page, and a French translation.
BOARD_FILES = {
    "a.form": f'formset {GUID} "T"\nvariable V {GUID} nv bs size=4\ninclude "page.form"\n',
    "page.form": 'form F "F" id=1\n  checkbox C "Wake" at=V default=on\n    help "Starts."\n',
    "strings/fr-FR.txt": '"Wake" "Réveil"\n',
}
BOM = "\ufeff"


def board_files(**changes):
    """The board's files, each changed by a function of its text, as UTF-8 unless it gives bytes."""
    files = dict(BOARD_FILES)
    for name, change in changes.items():
        name = {"fr": "strings/fr-FR.txt"}.get(name, f"{name}.form")
        files[name] = change(files[name])
    return files


def page_with(*rows):
    """The page with these rows below its checkbox, from line 3."""
    return lambda _: 'form F "F" id=1\n  checkbox C "Wake" at=V default=on\n' + "".join(
        f"{row}\n" for row in rows)


def build_board_files(folder, files):
    """The first line of the first check or compiler that refuses the files, as the build runs
    them from the root; None when every one of them takes the files."""
    for name, text in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(text if isinstance(text, bytes) else text.encode())
    for command in (["check_translations.py", "strings", "stamp", "a.form", "--root", "."],
                    ["compile_forms.py", "a.form", "out", "--translations", "strings"]):
        result = subprocess.run([sys.executable, TOOLS / command[0], *command[1:]], cwd=folder,
                                capture_output=True, text=True)
        if result.returncode != 0:
            return result.stderr.splitlines()[0] if result.stderr else result.returncode
    return None


@pytest.mark.parametrize("files, message", [
    # Editors on Windows begin a file with a byte-order mark, and end its lines with CR LF.
    (board_files(a=lambda text: BOM + text), None),
    (board_files(page=lambda text: BOM + text), None),
    (board_files(fr=lambda text: BOM + text), None),
    ({name: BOM + text.replace("\n", "\r\n") for name, text in BOARD_FILES.items()}, None),
    # A mark inside a file is a character like any other.
    (board_files(page=lambda text: text.replace("  checkbox", f"  {BOM}checkbox")),
     "page.form:2: \ufeffcheckbox cannot stand in a form"),
    (board_files(a=lambda text: text.encode("utf-16")), "a.form:1: the file is UTF-16: save it as UTF-8"),
    (board_files(fr=lambda text: text.encode("latin-1")),
     "strings/fr-FR.txt:1: the file is not UTF-8 (byte 0xE9): save it as UTF-8"),
    # A tab in the indentation is refused at its own line; between words it is a blank.
    (board_files(page=lambda text: text.replace("    help", "\thelp")),
     "page.form:3: a tab in the indentation: indent with spaces"),
    (board_files(page=lambda text: text.replace("  checkbox", "\tcheckbox")),
     "page.form:2: a tab in the indentation: indent with spaces"),
    (board_files(page=page_with('  oneof O "Mode" at=V:1', '\t  help "h"', '    option 0 "off"')),
     "page.form:4: a tab in the indentation: indent with spaces"),
    (board_files(page=lambda text: text.replace(" C ", "\tC\t").replace(" at", "\tat")
                 .replace("help ", "help\t")), None),
    # A number that + and - reach, or none.
    (board_files(page=page_with('  numeric N "n" at=V:1 max=60 step=5 default=7')),
     "page.form:3: the default 7 is not a whole number of steps of 5 from 0: once changed, "
     "+ and - never reach it again"),
    (board_files(page=page_with('  numeric N "n" at=V:2 size=2 signed min=-200 max=200 step=5 '
                                'default=-3')),
     "page.form:3: the default -3 is not a whole number of steps of 5 from -200: once changed, "
     "+ and - never reach it again"),
    (board_files(page=page_with('  numeric N "n" at=V:1 max=60 step=0')),
     "page.form:3: step=0 never changes the number: give a step of 1 or more"),
    (board_files(page=page_with('  numeric N "n" at=V:1 min=10 max=20 step=11 default=10')),
     "page.form:3: the step 11 is wider than the range from 10 to 20"),
    (board_files(page=page_with('  numeric N "n" at=V:1 min=10 max=5 default=7')),
     "page.form:3: min=10 is above max=5"),
    (board_files(page=page_with('  numeric N "n" at=V:1 min=5 max=60 step=5 default=60')), None),
    # Options that would be stored alike.
    (board_files(page=page_with('  oneof O "Mode" at=V:1', '    option 0 "off"', '    option 1 "on"',
                                '    option 0x1 "always"')),
     "page.form:6: the option 0x1 has the value of the one at page.form:5, and the two could not "
     "be told apart once stored"),
    (board_files(a=lambda text: text + 'choices Switch\n  option 0 "off"\n  option 1 "on"\n',
                 page=page_with('  oneof O "Mode" at=V:1 choices=Switch', '    option 1 "again"')),
     "page.form:4: the option 1 has the value of the one at a.form:6, and the two could not be "
     "told apart once stored"),
    # The first statement, at its place.
    (board_files(a=lambda text: text.replace("formset", "form-set")),
     "a.form:1: the first statement must be formset"),
], ids=["mark before the form set", "mark before an included file", "mark before a translation",
        "marks and CR LF everywhere", "mark inside a file", "UTF-16", "Latin-1 translation",
        "tab before help", "tab before a question", "tab among spaces", "tabs between words",
        "default between steps", "signed default between steps", "step 0",
        "step wider than the range", "min above max", "steps that reach max",
        "options of one value", "an option of one value as shared choices", "first statement"])
def test_a_board_makers_files_build_or_stop_at_their_line_saying_why(tmp_path, files, message):
    assert build_board_files(tmp_path, files) == message


def test_string_files_from_any_editor_build_and_need_no_glyph_for_their_mark(tmp_path):
    (tmp_path / "en-US.txt").write_bytes(f'{BOM}1 A "a"\r\n2 B "b"\r\n'.encode())
    (tmp_path / "de-DE.txt").write_bytes(f'{BOM}A "ä"\r\nB "b"\r\n'.encode())
    outputs = ["--package-list", tmp_path / "out.hii", "--header", tmp_path / "out.h"]
    subprocess.run([sys.executable, TOOLS / "compile_strings.py", tmp_path, "--guid", GUID,
                    *outputs], check=True)
    assert make_fonts.placed_texts(tmp_path / "de-DE.txt") == [(tmp_path / "de-DE.txt",
                                                                'A "ä"\nB "b"\n')]
