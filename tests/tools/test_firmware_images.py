"""The built images, as independent readers of their formats see them."""

import re
import shutil
import subprocess

import pytest
from emulator.qemu import FIRMWARE


def test_the_driver_is_a_protectable_image_with_its_strings():
    dump = subprocess.check_output(
        ["llvm-readobj-19", "--file-headers", "--sections", "--coff-resources",
         FIRMWARE / "setup.efi"], text=True)
    assert "IMAGE_SUBSYSTEM_EFI_BOOT_SERVICE_DRIVER" in dump
    assert "Type: HII" in dump
    sections = re.findall(r"(?s)Section \{.*?\}", dump)
    assert sections
    assert not [section for section in sections if "MEM_WRITE" in section and "MEM_EXECUTE" in section]


@pytest.mark.parametrize("volume", ["setup.fv", "board.fv"])
def test_uefiextract_finds_no_fault_in_a_volume(volume, tmp_path):
    copy = shutil.copy(FIRMWARE / volume, tmp_path)
    result = subprocess.run(["UEFIExtract", copy, "report"], capture_output=True, text=True)
    assert result.returncode == 0
    assert "PE32 image" in (tmp_path / f"{volume}.report.txt").read_text()
    # Only a whole flash image has a top file, which holds the reset vector.
    assert [line for line in result.stdout.splitlines() if "Volume Top File" not in line] == []


def test_every_pointer_that_the_linker_lists_is_relocated_in_the_driver():
    elf = subprocess.check_output(["llvm-readobj-19", "--relocations",
                                   FIRMWARE / "symbols/setup.elf"], text=True)
    pe = subprocess.check_output(["llvm-readobj-19", "--coff-basereloc", FIRMWARE / "setup.efi"],
                                 text=True)
    pointers = {int(address, 16) for address in re.findall(r"(0x\w+) R_X86_64_RELATIVE", elf)}
    relocated = {int(address, 16) for address in re.findall(r"DIR64\s+Address: (0x\w+)", pe)}
    # The table is packed, so most pointers are listed only as bits of a bitmap.
    assert "relr" in elf
    assert len(pointers) > 1000
    assert relocated == pointers
