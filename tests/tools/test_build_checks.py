"""The build's checks of a board maker's form sets, run as the build runs them: in a small project
that takes the form and font rules of this one, with form sets in folders of their own."""

import subprocess
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).parents[2]
GUID = "11111111-2222-3333-4444-555555555555"
PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(board LANGUAGES CXX)
set(PYTHON /usr/bin/python3)
include(cmake/forms.cmake)
add_subdirectory(resources/fonts)
add_subdirectory(power)
add_subdirectory(fans)
"""


def form(title, prompt):
    return textwrap.dedent(f"""\
        formset {GUID} "{title}"
        variable V {GUID} nv bs size=1
        form F "{title}" id=1
          checkbox C "{prompt}" at=V default=on
        """)


@pytest.fixture
def board(tmp_path):
    """Two form sets in two folders, which share one folder of translations."""
    for shared in ("cmake", "tools", "resources"):
        (tmp_path / shared).symlink_to(ROOT / shared)
    (tmp_path / "CMakeLists.txt").write_text(PROJECT)
    for folder, title, prompt in [("power", "Power", "Wake on Alarm"), ("fans", "Fans", "Fan Stop")]:
        (tmp_path / folder).mkdir()
        (tmp_path / folder / f"{folder}.form").write_text(form(title, prompt))
        (tmp_path / folder / "CMakeLists.txt").write_text(
            f"add_form_set({folder}_forms {folder}.form TRANSLATIONS ../strings)\n")
    (tmp_path / "strings").mkdir()
    (tmp_path / "strings/de-DE.txt").write_text('"English" "Deutsch"\n')
    subprocess.run(["cmake", "-G", "Ninja", "-S", tmp_path, "-B", tmp_path / "build",
                    "-DCMAKE_CXX_COMPILER=clang++-19"], check=True, capture_output=True)
    return tmp_path


def build(board, *targets):
    result = subprocess.run(["ninja", "-C", board / "build", *targets], capture_output=True,
                            text=True)
    return result.returncode, result.stdout + result.stderr


def test_a_translation_folder_is_checked_once_against_every_form_set_that_uses_it(board):
    german = board / "strings/de-DE.txt"
    head = '"English" "Deutsch"\n"Wake on Alarm" "Wecken"\n'
    for bad_line, error in [
        ('"Fans" Lüfter', 'strings/de-DE.txt:3: expected "English" "translated"'),
        # The question would have no prompt in German.
        ('"Fan Stop" ""', 'strings/de-DE.txt:3: the translation of "Fan Stop" is empty: translate '
                          'it, or remove the line to show it in English'),
        # Either translation would win without a word, and so would the same one twice.
        ('"Wake on Alarm" "Weckzeit"', 'strings/de-DE.txt:3: "Wake on Alarm" is translated '
                                       'already at strings/de-DE.txt:2: keep one of the two lines'),
        ('"Wake on Alarm" "Wecken"', 'strings/de-DE.txt:3: "Wake on Alarm" is translated already '
                                     'at strings/de-DE.txt:2: keep one of the two lines'),
        # The English prompt was renamed in the form; its translation would go without a word.
        ('"Fan Off" "Lüfter aus"', 'strings/de-DE.txt:3: no form set that uses this file has the '
                                   'text "Fan Off": translate the text as it is now, or remove the '
                                   'line'),
    ]:
        german.write_text(f"{head}{bad_line}\n")
        code, output = build(board, "compile_power_forms", "compile_fans_forms")
        assert code != 0
        assert output.splitlines().count(error) == 1, output

    german.write_text(f'{head}"Fans" "Lüfter"\n')
    power = board / "power/power.form"
    power.write_text(form("Power", "Wake on Alarm") + '  numeric N "n" at=V size=2\n')
    code, output = build(board, "compile_power_forms", "compile_fans_forms")
    assert output.splitlines().count("power/power.form:5: the question does not fit V") == 1, output

    power.write_text(form("Power", "Wake on Alarm"))
    code, output = build(board, "compile_power_forms", "compile_fans_forms")
    assert code == 0, output
    missing = 'strings/de-DE.txt: 2 texts have no translation and show in English: "Power", ' \
              '"Fan Stop"'
    assert output.splitlines().count(missing) == 1, output


@pytest.mark.parametrize("folder, error", [
    ("strngs", "does not exist; name the folder that holds the form set's de-DE.txt"),
    ("pages", "holds no language file; add one such as de-DE.txt, or leave TRANSLATIONS out"),
])
def test_a_translations_folder_that_is_missing_or_empty_stops_the_configuration(board, folder,
                                                                               error):
    (board / "pages").mkdir()
    (board / "pages/wake.form").write_text('text "Wake" "on time"\n')
    (board / "fans/CMakeLists.txt").write_text(
        f"add_form_set(fans_forms fans.form TRANSLATIONS ../{folder})\n")
    result = subprocess.run(["cmake", board / "build"], capture_output=True, text=True)
    assert result.returncode != 0
    output = " ".join(result.stderr.split())
    assert f"add_form_set(fans_forms): the TRANSLATIONS folder {folder} {error}" in output
    # The call that names the folder.
    assert "fans/CMakeLists.txt:1 (add_form_set)" in output


def test_the_fonts_have_every_character_of_every_form_set_wherever_it_lives(board):
    (board / "strings/ja-JP.txt").write_text('"Fan Stop" "ファン\\u16A0"\n')
    # A page that the form set includes from a folder of its own.
    (board / "pages").mkdir()
    (board / "pages/wake.form").write_text('text "Wake" "on time"\n')
    (board / "power/power.form").write_text(form("Power", "Wake") + '  include "../pages/wake.form"\n')
    code, output = build(board, "fonts")
    assert code != 0
    # Each names the file and line that holds the character.
    assert "\nstrings/ja-JP.txt:1: no font has U+16A0 ᚠ; " in output, output
    (board / "strings/ja-JP.txt").write_text('"Fan Stop" "ファンŵ"\n')
    code, output = build(board, "fonts")
    assert code == 0, output
    # A character that only moves to another line does not cut the fonts again.
    (board / "strings/ja-JP.txt").write_text('# Japanese\n"Fan Stop" "ファンŵ"\n')
    code, output = build(board, "fonts")
    assert code == 0 and "Cutting the setup fonts" not in output, output

    (board / "pages/wake.form").write_text('text "Wake" "on time \u16A1"\n')
    code, output = build(board, "fonts")
    assert code != 0
    assert "\npages/wake.form:1: no font has U+16A1 ᚡ; " in output, output
