"""The build takes the pictures that their reader shows, and refuses others by their form."""

import io
import struct
import subprocess
import sys
from pathlib import Path

import pytest
from PIL import Image
from check_picture import TooLarge, Unshown, check

ROOT = Path(__file__).parents[2]
SHOWN = ["1.bmp", "4.bmp", "8.bmp", "24.bmp", "32.bmp", "top_down.bmp",
         "444.jpg", "420.jpg", "restarts.jpg", "grey.jpg", "grey_restarts.jpg", "swapped_tables.jpg"]


@pytest.fixture(scope="module")
def samples(tmp_path_factory):
    folder = tmp_path_factory.mktemp("pictures")
    subprocess.run([sys.executable, ROOT / "tests/fixtures/make_pictures.py", folder], check=True)
    return folder


def marker(data, code):
    return data.index(bytes([0xFF, code]))


def changed(data, offset, value):
    return data[:offset] + bytes([value]) + data[offset + 1:]


def at(*changes):
    """Each change is a marker, an offset after it and the byte to put there."""
    def change(data):
        for code, offset, value in changes:
            data = changed(data, marker(data, code) + offset, value)
        return data
    return change


def before_scan(segment):
    return lambda data: data[:marker(data, 0xDA)] + segment + data[marker(data, 0xDA):]


def test_the_forms_that_the_screen_shows_pass(samples):
    for name in SHOWN:
        check((samples / name).read_bytes(), "post")


@pytest.mark.parametrize("name, change, form", [
    ("run_lengths.bmp", None, "a BMP of 8 bits per pixel compressed in runs"),
    ("bit_fields.bmp", None, "a BMP of 32 bits per pixel with bit fields"),
    ("8.bmp", lambda data: changed(data, 28, 16), "a BMP of 16 bits per pixel"),
    ("24.bmp", lambda data: data[:-1], "a BMP cut short"),
    ("422.jpg", None, "a JPEG sampled 4:2:2"),
    ("progressive.jpg", None, "a progressive JPEG"),
    ("444.jpg", lambda data: changed(data, marker(data, 0xC0) + 9, 4), "a JPEG of 4 components"),
    ("444.jpg", at((0xC0, 4, 12)), "a JPEG of 12-bit samples"),
    ("444.jpg", at((0xC0, 8, 0)), "a JPEG of 0 x 75 pixels"),
    # A size that the coded data cannot fill, and a segment of a reserved marker.
    ("444.jpg", at(*((0xC0, offset, 0x70) for offset in range(5, 9))), "a JPEG cut short"),
    ("444.jpg", before_scan(b"\xff\xc8\x00\x02"), "a JPEG with a segment of marker C8"),
    ("420.jpg", lambda data: changed(data, marker(data, 0xC4) + 4, 2),
     "a JPEG without the tables that its components select"),
    ("grey.jpg", lambda data: data[:marker(data, 0xDA)], "a JPEG without picture data"),
    ("grey.jpg", lambda data: b"\x89PNG" + data[4:], "neither a BMP nor a JPEG file"),
])
def test_other_forms_are_refused_by_name(samples, name, change, form):
    data = (samples / name).read_bytes()
    with pytest.raises(Unshown) as refusal:
        check(change(data) if change else data, "post")
    assert str(refusal.value) == form


# The frame's third component: its id at 16 and its quantisation table at 18 after the marker.
# The scan's: its id at 9 and its Huffman tables at 10. The first quantisation table is the luma's.
CR_QUANTIZATION, CR_IN_SCAN, CR_HUFFMAN, TABLE_ID = 18, 9, 10, 4
Y_QUANTIZATION, Y_HUFFMAN = 12, 6
NO_FORM = None


def with_wide_luma_table(data):
    """A later table of 16-bit entries takes the place of the luma's."""
    table = b"\xff\xdb" + struct.pack(">HB", 3 + 128, 0x11) + bytes([1] * 128)
    return data[:marker(data, 0xC0)] + table + data[marker(data, 0xC0):]


@pytest.mark.parametrize("change, form", [
    (None, NO_FORM),
    (at((0xC0, CR_QUANTIZATION, 2)), "a JPEG without the tables that its components select"),
    (at((0xC0, CR_QUANTIZATION, 4)), "a JPEG without the tables that its components select"),
    (at((0xDA, CR_HUFFMAN, 0x21)), "a JPEG without the tables that its components select"),
    (at((0xDA, CR_HUFFMAN, 0x12)), "a JPEG without the tables that its components select"),
    # Tables that the decoders pass over, however they are selected.
    (at((0xDB, TABLE_ID, 0x04), (0xC0, Y_QUANTIZATION, 4)),
     "a JPEG without the tables that its components select"),
    (at((0xC4, TABLE_ID, 0x02), (0xDA, Y_HUFFMAN, 0x21)),
     "a JPEG without the tables that its components select"),
    (with_wide_luma_table, "a JPEG with 16-bit quantisation tables"),
    (at((0xDA, CR_IN_SCAN, 9)), "a JPEG whose scan does not hold every component"),
    (at((0xDA, 4, 2)), "a JPEG whose scan does not hold every component"),
], ids=["as selected", "undefined quantisation", "quantisation beyond the baseline's",
        "DC beyond the baseline's", "AC beyond the baseline's", "a table numbered 4",
        "a Huffman table numbered 2", "a 16-bit table", "a component unknown to the frame",
        "two components in the scan"])
def test_each_component_needs_the_tables_that_it_selects(samples, change, form):
    # The luma selects the tables numbered 1, the chroma those numbered 0.
    data = (samples / "swapped_tables.jpg").read_bytes()
    data = change(data) if change else data
    for reader in ("post", "setup"):
        if form is NO_FORM:
            check(data, reader)
            continue
        with pytest.raises(Unshown) as refusal:
            check(data, reader)
        assert str(refusal.value) == form


def without_jfif(data):
    return changed(data, marker(data, 0xE0) + 1, 0xE1)


def inside_a_comment(data):
    """A copy of the frame header inside a comment, which a walk passes over and a byte scan takes."""
    start = marker(data, 0xC0)
    frame = data[start:start + 2 + struct.unpack_from(">H", data, start + 2)[0]]
    comment = b"\xff\xfe" + struct.pack(">H", 2 + len(frame)) + frame
    return data[:2] + comment + data[2:]


@pytest.mark.parametrize("name, change, post, setup", [
    ("420.jpg", None, NO_FORM, NO_FORM),
    ("restarts.jpg", None, NO_FORM, "a JPEG with a restart interval"),
    ("444.jpg", without_jfif, NO_FORM, "a JPEG without a JFIF segment"),
    ("444.jpg", inside_a_comment, NO_FORM, "a JPEG with markers inside its segments"),
    ("24.bmp", None, NO_FORM, NO_FORM),
    ("run_lengths.bmp", None, "a BMP of 8 bits per pixel compressed in runs", NO_FORM),
    ("run_lengths.bmp", lambda data: data[:-40], "a BMP of 8 bits per pixel compressed in runs",
     "a BMP cut short"),
    ("bit_fields.bmp", None, "a BMP of 32 bits per pixel with bit fields", NO_FORM),
    ("8.bmp", lambda data: changed(data, 28, 2), "a BMP of 2 bits per pixel", NO_FORM),
    ("8.bmp", lambda data: changed(data, 28, 12), "a BMP of 12 bits per pixel",
     "a BMP of 12 bits per pixel"),
    ("photo.png", None, "neither a BMP nor a JPEG file", NO_FORM),
    ("photo.png", lambda data: data[:-12], "neither a BMP nor a JPEG file", "a PNG cut short"),
    ("photo.png", lambda data: data[:16] + struct.pack(">I", 0) + data[20:],
     "neither a BMP nor a JPEG file", "a PNG of 0 x 75 pixels"),
    ("photo.png", lambda data: data[:24], "neither a BMP nor a JPEG file", "a PNG cut short"),
    ("photo.png", lambda data: data.replace(b"IHDR", b"IHDX"), "neither a BMP nor a JPEG file",
     "a PNG without its header"),
    ("photo.png", lambda data: changed(data, 24, 4), "neither a BMP nor a JPEG file",
     "a PNG of colour type 2 with 4-bit samples"),
    ("24.bmp", lambda data: data[:-1], "a BMP cut short", "a BMP cut short"),
    ("24.bmp", lambda data: changed(data, 10, 20), NO_FORM,
     "a BMP whose pixels start inside its header"),
    ("grey.jpg", lambda data: b"GIF89a" + data[6:], "neither a BMP nor a JPEG file",
     "neither a PNG, a JPEG nor a BMP file"),
])
def test_each_reader_shows_its_own_forms(samples, name, change, post, setup):
    data = (samples / name).read_bytes()
    data = change(data) if change else data
    for reader, form in (("post", post), ("setup", setup)):
        if form is NO_FORM:
            check(data, reader)
            continue
        with pytest.raises(Unshown) as refusal:
            check(data, reader)
        assert str(refusal.value) == form, reader


SCALED_NOTE = ("a picture of 101 x 75 pixels, larger than the screen of 100 x 75: the POST screen "
               "scales it to the screen at the monitor's native resolution, and in the other logo "
               "mode asks for a mode that holds it and leaves it out where there is none")


@pytest.mark.parametrize("name, screen, scaled, refusal, note", [
    ("24.bmp", (100, 75), False, "a picture of 101 x 75 pixels, larger than the screen of 100 x 75",
     None),
    ("top_down.bmp", (101, 74), False,
     "a picture of 101 x 75 pixels, larger than the screen of 101 x 74", None),
    ("444.jpg", (100, 74), False, "a picture of 100 x 75 pixels, larger than the screen of 100 x 74",
     None),
    ("top_down.bmp", (101, 75), False, None, None),
    ("420.jpg", (100, 75), False, None, None),
    # The logo, which the POST screen scales.
    ("24.bmp", (100, 75), True, None, SCALED_NOTE),
    ("24.bmp", (101, 75), True, None, None),
], ids=["too wide", "too tall, top down", "too tall, JPEG", "fits", "fits, JPEG", "logo too wide",
        "logo that fits"])
def test_a_post_picture_must_fit_the_screen_unless_it_is_scaled(samples, name, screen, scaled,
                                                                 refusal, note):
    data = (samples / name).read_bytes()
    if refusal is None:
        assert check(data, "post", screen, scaled) == note
        return
    with pytest.raises(TooLarge) as error:
        check(data, "post", screen, scaled)
    assert str(error.value) == refusal


def test_the_build_stops_with_a_line_that_names_the_file(samples):
    result = subprocess.run(
        [sys.executable, ROOT / "tools/check_picture.py", "--reader", "post", samples / "24.bmp",
         samples / "422.jpg"],
        capture_output=True, text=True)
    assert result.returncode == 1
    assert result.stderr.splitlines() == [
        f"{samples / '422.jpg'}: a JPEG sampled 4:2:2, which the POST screen cannot show "
        "(docs/porting.md lists the forms that it can)"]


# Names that say nothing of the reader, or the wrong thing.
BUILT_PICTURES = [("logo", "422.jpg", "post", "a JPEG sampled 4:2:2, which the POST screen"),
                  ("logo.jpg", "restarts.jpg", "post", None),
                  ("art.bmp", "run_lengths.bmp", "setup", None),
                  ("art.jpg", "restarts.jpg", "setup", "a JPEG with a restart interval, which setup"),
                  ("art.png", "24.bmp", "setup", None)]


def configure(folder, calls, screen="1024x768"):
    """Configures a project of firmware files that `calls` adds, on a board of that screen."""
    source, build = folder / "source", folder / "build"
    source.mkdir(exist_ok=True)
    lines = ["cmake_minimum_required(VERSION 3.25)", "project(pictures NONE)",
             f"set(PYTHON {sys.executable})", f"include({ROOT}/cmake/firmware.cmake)",
             f"set(TOOLS {ROOT}/tools)", *([f"set(POST_SCREEN {screen})"] if screen else []),
             *calls]
    (source / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
    return source, build, subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja"],
                                         capture_output=True, text=True)


@pytest.mark.parametrize("arguments, error", [
    ("art.png", "say which path reads this picture, PICTURE post or PICTURE setup"),
    ("logo.BMP", "say which path reads this picture, PICTURE post or PICTURE setup"),
    ("art.png PICTURE boot", "PICTURE is post or setup, not boot"),
])
def test_a_picture_without_its_reader_stops_the_configuration(tmp_path, arguments, error):
    _, _, result = configure(tmp_path, [f"add_firmware_file(00000000-0000-0000-0000-000000000000 "
                                        f"{arguments})"])
    assert result.returncode != 0
    assert error in " ".join(result.stderr.split())


def test_the_build_checks_each_picture_by_the_path_that_reads_it(samples, tmp_path):
    calls = [f"add_firmware_file(00000000-0000-0000-0000-{number:012} {name} PICTURE {reader})"
             for number, (name, _, reader, _) in enumerate(BUILT_PICTURES)]
    source, build, result = configure(tmp_path, calls)
    for name, sample, _, _ in BUILT_PICTURES:
        (source / name).write_bytes((samples / sample).read_bytes())
    assert result.returncode == 0, result.stderr
    result = subprocess.run(["cmake", "--build", build, "--", "-k", "0"], capture_output=True,
                            text=True)
    refused = sorted(line for line in result.stdout.splitlines() if "cannot show" in line)
    # Each is named from the project's root, as the forms are.
    assert refused == sorted(
        f"{name}: {form} cannot show (docs/porting.md lists the forms that it can)"
        for name, _, _, form in BUILT_PICTURES if form)
    for number, (name, _, _, form) in enumerate(BUILT_PICTURES):
        assert (build / f"00000000-0000-0000-0000-{number:012}.ffs").exists() == (form is None), name


def test_the_build_holds_post_pictures_to_the_boards_screen(samples, tmp_path):
    calls = ["add_firmware_file(00000000-0000-0000-0000-000000000001 wide.bmp PICTURE post)",
             "add_firmware_file(00000000-0000-0000-0000-000000000002 fits.jpg PICTURE post)",
             # Shown only on a larger screen.
             "add_firmware_file(00000000-0000-0000-0000-000000000003 large.bmp PICTURE post "
             "SCREEN 101x75)",
             "add_firmware_file(00000000-0000-0000-0000-000000000004 setup.bmp PICTURE setup)",
             # The logo, named as a board maker may write its GUID.
             "add_firmware_file(7bb28b99-61bb-11d5-9a5d-0090273fc14d logo.bmp PICTURE post)"]
    source, build, result = configure(tmp_path, calls, screen="100x75")
    for name, sample in [("wide.bmp", "24.bmp"), ("fits.jpg", "444.jpg"),
                         ("large.bmp", "24.bmp"), ("setup.bmp", "24.bmp"), ("logo.bmp", "24.bmp")]:
        (source / name).write_bytes((samples / sample).read_bytes())
    assert result.returncode == 0, result.stderr
    result = subprocess.run(["cmake", "--build", build, "--", "-k", "0"], capture_output=True,
                            text=True)
    said = sorted(line for line in result.stdout.splitlines() if "pixels" in line)
    assert said == [f"logo.bmp: {SCALED_NOTE}",
                    "wide.bmp: a picture of 101 x 75 pixels, larger than the screen of 100 x 75, "
                    "which the POST screen leaves out: make it smaller (POST_SCREEN in the "
                    "board's configuration gives the screen)"]
    built = [number for number in range(1, 5)
             if (build / f"00000000-0000-0000-0000-{number:012}.ffs").exists()]
    assert built == [2, 3, 4]
    assert (build / "7bb28b99-61bb-11d5-9a5d-0090273fc14d.ffs").exists()


@pytest.mark.parametrize("screen, error", [
    (None, "set POST_SCREEN to the size of the board's screen, as WIDTHxHEIGHT"),
    ("1024", "set POST_SCREEN to the size of the board's screen, as WIDTHxHEIGHT"),
])
def test_a_post_picture_needs_the_boards_screen(tmp_path, screen, error):
    _, _, result = configure(tmp_path, ["add_firmware_file(00000000-0000-0000-0000-000000000000 "
                                        "logo.bmp PICTURE post)"], screen=screen)
    assert result.returncode != 0
    assert error in " ".join(result.stderr.split())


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
    check(bmp.read_bytes(), "post")
