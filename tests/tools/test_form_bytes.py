"""Code reads the setup variables through the names that the form compiler gives their bytes: a
question moved in the forms moves for every reader, and a name that the code uses cannot go
without failing the build."""

import concurrent.futures
import json
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

import pytest
from emulator.qemu import FIRMWARE

ROOT = Path(__file__).parents[2]
HEADER = "forms/setup_forms_bytes.h"
ENGINE_HEADER = "engine/base/board_forms.h"  # The bytes that the engine reads, of those.
ENGINE_FORMS = "engine/base/board_forms.form"


def run_form_compiler(tmp_path, edits):
    """Compiles a copy of the board's forms, edited {file: (old, new)}, with the engine's list."""
    forms = tmp_path / "source/board/forms"
    shutil.copytree(ROOT / "board/forms", forms, ignore=shutil.ignore_patterns("*.cpp", "*.h"))
    (tmp_path / "source" / ENGINE_FORMS).parent.mkdir(parents=True)
    shutil.copyfile(ROOT / ENGINE_FORMS, tmp_path / "source" / ENGINE_FORMS)
    for name, (old, new) in edits.items():
        path = forms / name
        assert old in path.read_text(), f"{old} is not in {path}"
        path.write_text(path.read_text().replace(old, new))
    output = tmp_path / "generated/forms/setup_forms"
    output.parent.mkdir(parents=True)
    return subprocess.run([sys.executable, ROOT / "tools/compile_forms.py", forms / "setup.form",
                           output, "--engine-header", tmp_path / "generated" / ENGINE_HEADER],
                          capture_output=True, text=True)


def compile_forms(tmp_path, edits):
    """The header of named bytes, and the folder of the generated headers."""
    assert run_form_compiler(tmp_path, edits).returncode == 0
    return tmp_path / "generated", (tmp_path / "generated" / HEADER).read_text()


def offset(header, variable, name):
    block = re.search(rf"struct {variable}Bytes \{{\n(.*?)\n\}};", header, re.S).group(1)
    # Typed by its variable's struct, so that no other variable's reader takes it.
    return int(re.search(rf"NamedBytes<{variable}Bytes> k{name}\{{(\d+), \d+\}};", block).group(1))


def readers():
    """The firmware's compile commands of every source that includes the header."""
    commands = json.loads((FIRMWARE / "compile_commands.json").read_text())
    sources = {Path(entry["file"]): entry["command"] for entry in commands}
    return {
        source.relative_to(ROOT): shlex.split(command)
        for source, command in sources.items()
        if source.is_relative_to(ROOT)
        and any(f'#include "{header}"' in source.read_text() for header in (HEADER, ENGINE_HEADER))
    }


def syntax_errors(command, source, generated=None):
    """The errors of `source` compiled as the firmware compiles the reader of `command`, with the
    headers in `generated` first; empty when it compiles. The object is not written."""
    at = command.index("-c")
    first = [f"-I{generated}"] if generated else []
    command = [command[0], *first, *command[1:at], "-fsyntax-only", str(source)]
    command = [word for index, word in enumerate(command)
               if word != "-o" and (index == 0 or command[index - 1] != "-o")]
    result = subprocess.run(command, cwd=FIRMWARE, capture_output=True, text=True)
    return result.stderr if result.returncode else ""


def compile_readers(generated):
    """The errors of each reader compiled against the given header; empty when all compile."""
    sources = readers()
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        errors = dict(zip(sources, pool.map(
            lambda command: syntax_errors(command, command[command.index("-c") + 1], generated),
            sources.values())))
    return {source: error for source, error in errors.items() if error}


def test_the_engine_the_front_end_and_the_board_read_through_the_header():
    folders = {source.parts[0] for source in readers()}
    assert {"engine", "frontend", "board"} <= folders


def test_a_moved_question_and_field_move_for_every_reader(tmp_path):
    generated, header = compile_forms(tmp_path, {
        "pages/boot.form": ("at=Setup:432", "at=Setup:300"),
        "variables.form": ("field CsmState at=433", "field CsmState at=301"),
    })
    assert (offset(header, "Setup", "LaunchCsm"), offset(header, "Setup", "CsmState")) == (300, 301)
    assert compile_readers(generated) == {}


def test_a_vanished_name_fails_the_build(tmp_path):
    generated, header = compile_forms(
        tmp_path, {"variables.form": ("field HideStorage at=247", "field Other at=247")})
    assert "kHideStorage" not in header
    errors = compile_readers(generated)
    assert list(map(str, errors)) == ["frontend/iko/iko_readings.cpp"]
    assert "no member named 'kHideStorage'" in errors[Path("frontend/iko/iko_readings.cpp")]


@pytest.mark.parametrize("edit, name, message", [
    (("variables.form", "field BootCheckMode at=5", "field Other at=5"), "BootCheckMode",
     "the engine reads BootCheckMode of Setup, which the forms do not name"),
    (("variables.form", "Timeout Global nv bs rt size=2 index=2", "Timeout Global nv bs rt size=2"),
     "Timeout", "the engine finds Timeout by its index=, which it lacks"),
    (("pages/tuning.form", "form MemoryTimings ", "form MoreTimings "), "MemoryTimings",
     "the engine knows a form MemoryTimings, which the forms lack"),
])
def test_forms_without_what_the_engine_knows_stop_at_the_form_compiler(tmp_path, edit, name,
                                                                        message):
    file, old, new = edit
    result = run_form_compiler(tmp_path, {file: (old, new)})
    line = next(number for number, text in enumerate(
        (ROOT / ENGINE_FORMS).read_text().splitlines(), 1) if f" {name}" in text)
    assert result.returncode == 1
    assert f"board_forms.form:{line}: {message}" in result.stderr


def test_forms_that_leave_out_the_engine_s_list_stop_at_the_form_compiler(tmp_path):
    result = run_form_compiler(tmp_path, {"variables.form": ('include "../../engine', "# ")})
    assert result.returncode == 1
    assert "setup.form:3: the forms do not say what the engine reads of them" in result.stderr


def test_a_question_moved_away_from_a_record_fails_the_build(tmp_path):
    # "Duvo" is also a record that the board's fan drivers read.
    generated, _ = compile_forms(tmp_path, {"pages/monitor.form": ("at=Duvo:4 ", "at=Duvo:3 ")})
    errors = compile_readers(generated)
    assert list(map(str, errors)) == ["frontend/board/fan_model.cpp"]
    assert "static assertion failed" in errors[Path("frontend/board/fan_model.cpp")]


@pytest.mark.parametrize("read, refused", [
    ("ReadVariableByte(SetupBytes::kCsmState)", False),
    ("ReadVariableByte(kBoardItemControlName, kBoardItemControlGuid, ItemBytes::kHideLogo)", False),
    ("ReadVariableByte(u\"Flag\", kSetupGuid)", False),
    # A bare offset, and a name of "Setup" read from another variable.
    ("ReadVariableByte(SetupBytes::kName, SetupBytes::kGuid, 433)", True),
    ("ReadVariableByte(u\"Duvo\", SetupBytes::kGuid, SetupBytes::kCsmState)", True),
])
def test_a_variable_s_byte_is_read_by_its_name_alone(tmp_path, read, refused):
    source = tmp_path / "reader.cpp"
    source.write_text(
        '#include "forms/setup_forms_bytes.h"\n#include "platform/base/variables.h"\n'
        '#include "platform/protocols/engine_variables.h"\n\n'
        "using setup_forms::SetupBytes;\nusing ItemBytes = setup_forms::SIBoardItemControlBytes;\n\n"
        f"std::optional<uint8_t> Read() {{ return {read}; }}\n")
    errors = syntax_errors(readers()[Path("frontend/online/network_stack.cpp")], source)
    if refused:
        assert "no matching function for call to 'ReadVariableByte'" in errors
    else:
        assert errors == ""
