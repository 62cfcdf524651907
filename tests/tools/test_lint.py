"""`./dev lint` holds the layers in a folder: includes go down, never across or in from outside."""

import lint
import pytest

FILES = {
    "widgets/values/setup_value.h": '#include "widgets/widget_event.h"\n',
    "widgets/controls/toggle_switch.cpp": '#include "widgets/containers/navigation.h"\n'
                                          '#include "widgets/values/setup_value.h"\n',
    "frontend/iko/iko_page.cpp": '#include "frontend/forms/mode_pages.h"\n'
                                 '#include "forms/setup_forms_bytes.h"\n',
}


@pytest.mark.parametrize("name, text, error", [
    ("widgets/values/upward.h", '#include "widgets/controls/picker.h"\n',
     "widgets/values/ may not include from widgets/controls/"),
    ("widgets/widget_state.h", '#include "widgets/values/setup_value.h"\n',
     "widgets/ may not include from widgets/values/"),
    ("frontend/fans/across.cpp", '#include "frontend/iko/iko_page.h"\n',
     "frontend/fans/ may not include from frontend/iko/"),
    ("widgets/themes/theme.h", "", "widgets/themes/ has no place in the layers of widgets/"),
    ("engine/loose.h", "", "engine/ has no place in the layers of engine/"),
    ("engine/boot/board_bytes.cpp", '#include "forms/setup_forms_bytes.h"\n',
     "engine/ may not include from forms/"),
])
def test_an_include_against_the_layers_is_refused(tmp_path, capsys, name, text, error):
    for path, content in {**FILES, name: text}.items():
        (tmp_path / path).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / path).write_text(content)
    assert not lint.check_includes(tmp_path, [*FILES, name])
    assert capsys.readouterr().out == f"{name}: error: {error}\n"


def test_includes_down_the_layers_pass(tmp_path, capsys):
    for path, content in FILES.items():
        (tmp_path / path).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / path).write_text(content)
    assert lint.check_includes(tmp_path, list(FILES))
    assert capsys.readouterr().out == ""


# A model page that reads the value cache, which engine/values defines and a seam declares, and
# stores a value through a header that no seam lists.
SEAM_FILES = {
    "engine/base/value_cache.h": "// Seam: defined by engine/values.\nint CachedValue(int id);\n",
    "engine/base/storage.h": "// Writes the variables.\nvoid StoreValue(int id);\n",
    "engine/base/records.h": "// The records.\nstruct PageRecord {\n  int Size() const;\n};\n",
}
DEFINED = {
    "engine/values/value_cache.cpp": {"CachedValue(int)"},
    "engine/values/storage.cpp": {"StoreValue(int)"},
    "engine/base/records.cpp": {"PageRecord::Size() const"},
    "engine/model/page.cpp": set(),
}
INCLUDED = {
    "engine/values/value_cache.cpp": {"engine/base/value_cache.h"},
    "engine/values/storage.cpp": {"engine/base/storage.h", "engine/base/value_cache.h"},
    "engine/base/records.cpp": {"engine/base/records.h"},
    "engine/model/page.cpp": set(SEAM_FILES),
}


def check_seams(tmp_path, monkeypatch, seams, used, files=SEAM_FILES):
    for path, content in files.items():
        (tmp_path / path).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / path).write_text(content)
    monkeypatch.setattr(lint, "SEAMS", seams)
    return lint.check_seams(tmp_path, DEFINED, {"engine/model/page.cpp": used}, INCLUDED)


@pytest.mark.parametrize("seams, used, files, error", [
    ({"engine/base/value_cache.h": ["engine/values"]}, {"CachedValue(int)", "StoreValue(int)"},
     SEAM_FILES,
     "engine/model/page.cpp: error: calls StoreValue(int), which engine/values/storage.cpp "
     "defines, up the layers; declare it in a seam listed in SEAMS of tools/lint.py "
     "(declared in engine/base/storage.h)"),
    ({"engine/base/value_cache.h": ["engine/startup"]}, {"CachedValue(int)"}, SEAM_FILES,
     "engine/model/page.cpp: error: calls CachedValue(int), which engine/values/value_cache.cpp "
     "defines, up the layers; declare it in a seam listed in SEAMS of tools/lint.py "
     "(declared in engine/base/value_cache.h)\n"
     "engine/base/value_cache.h: error: a seam opens with "
     "\"// Seam: defined by engine/startup.\""),
    ({"engine/base/value_cache.h": ["engine/values"]}, {"CachedValue(int)"},
     {**SEAM_FILES, "engine/base/value_cache.h": "int CachedValue(int id);\n"},
     "engine/base/value_cache.h: error: a seam opens with \"// Seam: defined by engine/values.\""),
    # A name that the seam only mentions is not declared there.
    ({"engine/base/value_cache.h": ["engine/values"]}, {"CachedValue(int)", "StoreValue(int)"},
     {**SEAM_FILES, "engine/base/value_cache.h": "// Seam: defined by engine/values.\n"
                                                 "int CachedValue(int id);  // StoreValue(id) writes\n"
                                                 "/* StoreValue(int id); */\n"
                                                 "constexpr char kName[] = \"StoreValue(\";\n"},
     "engine/model/page.cpp: error: calls StoreValue(int), which engine/values/storage.cpp "
     "defines, up the layers; declare it in a seam listed in SEAMS of tools/lint.py "
     "(declared in engine/base/storage.h)"),
    ({"engine/base/value_cache.h": ["engine/values"]}, {"PageRecord::Size() const"}, SEAM_FILES,
     "engine/base/value_cache.h: error: no call goes up the layers through this seam; drop it "
     "from SEAMS of tools/lint.py"),
])
def test_a_call_up_the_layers_outside_the_listed_seams_is_refused(tmp_path, monkeypatch, capsys,
                                                                  seams, used, files, error):
    assert not check_seams(tmp_path, monkeypatch, seams, used, files)
    assert capsys.readouterr().out == f"{error}\n"


def test_calls_up_through_listed_seams_and_down_the_layers_pass(tmp_path, monkeypatch, capsys):
    assert check_seams(tmp_path, monkeypatch, {"engine/base/value_cache.h": ["engine/values"]},
                       {"CachedValue(int)", "PageRecord::Size() const"})
    assert capsys.readouterr().out == ""
