"""The build reads the built-in setup data with the driver's own reader, and stops on a refusal."""

import struct
import subprocess

import pytest
from emulator.qemu import FIRMWARE
from forms import setup_data

CHECK = FIRMWARE / "driver/setup_data_check"
BUILT = FIRMWARE / "generated/forms/setup_forms.data"
HEADER_FIELDS = {"page list": 44, "control area": 48}
VARIABLE_INDEX = 8  # Of a control record.


def check(image, tmp_path):
    path = tmp_path / "setup.data"
    path.write_bytes(image)
    return subprocess.run([CHECK, path], capture_output=True, text=True)


def field(image, name):
    return struct.unpack_from("<I", image, HEADER_FIELDS[name])[0]


def with_u32(image, offset, value):
    changed = bytearray(image)
    struct.pack_into("<I", changed, offset, value)
    return setup_data.sealed(bytes(changed))


def test_the_built_image_is_read_before_it_goes_into_the_drivers_file(tmp_path):
    assert check(BUILT.read_bytes(), tmp_path).returncode == 0
    commands = subprocess.check_output(["ninja", "-C", FIRMWARE, "-t", "commands",
                                        "driver/setup.ffs"], text=True).splitlines()[-1]
    assert commands.index(f"{CHECK} {BUILT} &&") < commands.index("firmware_volume.py")


# Each is sealed, as a fault of the form compiler would be: only reading it shows the fault.
@pytest.mark.parametrize("fault", [
    "a control names a variable past the list",
    "the page list lies past the end",
    "the image is cut short",
])
def test_a_sealed_image_that_the_driver_refuses_stops_the_build(fault, tmp_path):
    image = BUILT.read_bytes()
    if fault == "a control names a variable past the list":
        image = with_u32(image, field(image, "control area") + VARIABLE_INDEX, 0xFFFF)
    elif fault == "the page list lies past the end":
        image = with_u32(image, HEADER_FIELDS["page list"], len(image))
    else:
        image = setup_data.sealed(image[:field(image, "control area") + 16])
    result = check(image, tmp_path)
    assert result.returncode == 1
    assert "error: the setup driver's reader refuses this built-in setup data" in result.stderr
