"""`./dev lint` holds the layers in a folder: includes go down, never across or in from outside."""

import lint
import pytest

FILES = {
    "widgets/values/setup_value.h": '#include "widgets/widget_event.h"\n',
    "widgets/controls/toggle_switch.cpp": '#include "widgets/containers/navigation.h"\n'
                                          '#include "widgets/values/setup_value.h"\n',
    "frontend/iko/iko_page.cpp": '#include "frontend/forms/mode_pages.h"\n',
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
