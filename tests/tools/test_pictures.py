"""The build takes the pictures that the POST screen shows, and refuses others by their form."""

import io
import subprocess
import sys
from pathlib import Path

import pytest
from PIL import Image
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


BMP_DEPTH_OFFSET = 28
SVG_NAMESPACE = "http://www.w3.org/2000/svg"
FEW_COLOURS = ('<rect width="8" height="4" fill="#FF8000"/>'
               '<rect width="4" height="4" fill="#0000FF"/>')
# More colours than a palette holds: two rows of 256 greys, one of them tinted.
GRADIENTS = ('<defs><linearGradient id="g"><stop offset="0" stop-color="#000"/>'
             '<stop offset="1" stop-color="#FFF"/></linearGradient></defs>'
             '<rect width="300" height="4" fill="url(#g)"/>'
             '<rect width="300" height="2" fill="#F00" fill-opacity="0.5"/>')


@pytest.mark.parametrize("shapes, width, depth", [(FEW_COLOURS, 8, 8), (GRADIENTS, 300, 24)],
                         ids=["few colours", "many colours"])
def test_a_rendered_picture_keeps_every_pixel_in_the_smallest_form(tmp_path, shapes, width, depth):
    svg, bmp = tmp_path / "picture.svg", tmp_path / "picture.bmp"
    svg.write_text(f'<svg xmlns="{SVG_NAMESPACE}" width="{width}" height="4">{shapes}</svg>')
    subprocess.run([sys.executable, ROOT / "tools/render_bmp.py", svg, bmp], check=True)
    png = subprocess.check_output(["rsvg-convert", "--background-color=black", svg])
    expected = Image.open(io.BytesIO(png)).convert("RGB")
    assert bmp.read_bytes()[BMP_DEPTH_OFFSET] == depth
    assert Image.open(bmp).convert("RGB").tobytes() == expected.tobytes()
    check(bmp.read_bytes())
