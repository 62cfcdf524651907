"""The build takes the pictures that the POST screen shows, and refuses others by their form."""

import subprocess
import sys
from pathlib import Path

import pytest
from check_picture import Unshown, check

ROOT = Path(__file__).parents[2]
SHOWN = ["1.bmp", "4.bmp", "8.bmp", "24.bmp", "32.bmp", "top_down.bmp",
         "444.jpg", "420.jpg", "restarts.jpg", "grey.jpg", "grey_restarts.jpg"]


@pytest.fixture(scope="module")
def samples(tmp_path_factory):
    folder = tmp_path_factory.mktemp("pictures")
    subprocess.run([sys.executable, ROOT / "tests/fixtures/make_pictures.py", folder], check=True)
    return folder


def marker(data, code):
    return data.index(bytes([0xFF, code]))


def changed(data, offset, value):
    return data[:offset] + bytes([value]) + data[offset + 1:]


def test_the_forms_that_the_screen_shows_pass(samples):
    for name in SHOWN:
        check((samples / name).read_bytes())


@pytest.mark.parametrize("name, change, form", [
    ("run_lengths.bmp", None, "a BMP of 8 bits per pixel compressed in runs"),
    ("bit_fields.bmp", None, "a BMP of 32 bits per pixel with bit fields"),
    ("8.bmp", lambda data: changed(data, 28, 16), "a BMP of 16 bits per pixel"),
    ("24.bmp", lambda data: data[:-1], "a BMP cut short"),
    ("422.jpg", None, "a JPEG sampled 4:2:2"),
    ("progressive.jpg", None, "a progressive JPEG"),
    ("444.jpg", lambda data: changed(data, marker(data, 0xC0) + 9, 4), "a JPEG of 4 components"),
    ("420.jpg", lambda data: changed(data, marker(data, 0xC4) + 4, 2),
     "a JPEG without the tables it needs, numbered 0 and 1"),
    ("grey.jpg", lambda data: data[:marker(data, 0xDA)], "a JPEG without picture data"),
    ("grey.jpg", lambda data: b"\x89PNG" + data[4:], "neither a BMP nor a JPEG file"),
])
def test_other_forms_are_refused_by_name(samples, name, change, form):
    data = (samples / name).read_bytes()
    with pytest.raises(Unshown) as refusal:
        check(change(data) if change else data)
    assert str(refusal.value) == form


def test_the_build_stops_with_a_line_that_names_the_file(samples):
    result = subprocess.run(
        [sys.executable, ROOT / "tools/check_picture.py", samples / "24.bmp", samples / "422.jpg"],
        capture_output=True, text=True)
    assert result.returncode == 1
    assert result.stderr.splitlines() == [
        f"{samples / '422.jpg'}: a JPEG sampled 4:2:2, which the POST screen cannot show "
        "(docs/porting.md lists the forms that it can)"]
