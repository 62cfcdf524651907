"""The QEMU command line of the reference board."""

import dataclasses
from pathlib import Path

FIRMWARE = Path(__file__).resolve().parents[2] / "build/firmware"
OVMF_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
OVMF_VARIABLES = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")

SATA_DEVICE = 0x11  # Where the chipset that setup knows has its SATA controller.
USB_DEVICE = 0x10
ISOLATED_NETWORK = "user,restrict=on"
# The board's volumes lie beside its ROM, and reach the machine by its configuration device: the
# firmware reads the ROM at every boot, at a cost for each byte.
BOARD_VOLUMES = ("board.fv", "setup.fv")


def escaped(value):
    return str(value).replace(",", ",,")


@dataclasses.dataclass
class Board:
    """What is plugged into the board. Drives take their ports in the order of the lists."""

    variables: Path
    code: Path = OVMF_CODE
    rom: Path | None = FIRMWARE / "board.rom"  # None for a machine of OVMF alone.
    disks: list[Path] = dataclasses.field(default_factory=list)
    usb_drives: list[Path] = dataclasses.field(default_factory=list)
    # Sectors of a USB drive whose writes fail, as those of a worn or pulled stick do.
    failing_sectors: dict[Path, list[int]] = dataclasses.field(default_factory=dict)
    display: str = "ramfb"  # Unlike the VGA, it has no 1024-wide mode but 1024x768.
    tablet: bool = True
    network: str | None = None  # A QEMU network back end.
    # See board_settings.h. A path stands for the contents of that file.
    settings: dict[str, str | Path] = dataclasses.field(default_factory=dict)
    volumes: list[Path] = dataclasses.field(default_factory=list)  # Loaded before the board's own.

    def command(self):
        options = [*self._processor(), *self._firmware(), *self._storage(), *self._devices()]
        return ["qemu-system-x86_64", "-nodefaults", *(word for pair in options for word in pair)]

    def _processor(self):
        # Secure Boot builds of OVMF keep their variables in SMM; the others do not mind it.
        yield "-machine", "q35,smm=on,sata=off"
        # Always software emulation: a host's KVM may lack SMM, which QEMU then treats as fatal
        # rather than falling back, or may fail on the firmware's code; and the tests' timings are
        # those of emulation.
        yield "-accel", "tcg"
        yield "-m", "512"
        yield "-global", "ICH9-LPC.disable_s3=1"

    def _firmware(self):
        yield "-drive", f"if=pflash,format=raw,readonly=on,file={escaped(self.code)}"
        yield "-drive", f"if=pflash,format=raw,file={escaped(self.variables)}"
        if self.rom:
            yield "-device", f"pci-testdev,addr=0x1e,romfile={escaped(self.rom)}"
            for name in BOARD_VOLUMES:
                yield "-fw_cfg", f"name=opt/zelm/{name},file={escaped(self.rom.parent / name)}"
        for name, value in self.settings.items():
            kind = "file" if isinstance(value, Path) else "string"
            yield "-fw_cfg", f"name=opt/zelm/{name},{kind}={escaped(value)}"
        for index, volume in enumerate(self.volumes):
            yield "-fw_cfg", f"name=opt/zelm/volume{index},file={escaped(volume)}"

    def _storage(self):
        yield "-device", f"ahci,id=sata,addr={SATA_DEVICE:#x}"
        yield "-device", f"qemu-xhci,id=usb,addr={USB_DEVICE:#x}"
        for port, image in enumerate(self.disks):
            yield "-drive", f"if=none,id=disk{port},format=raw,file={escaped(image)}"
            yield "-device", f"ide-hd,bus=sata.{port},drive=disk{port}"
        for index, image in enumerate(self.usb_drives):
            yield "-drive", f"if=none,id=stick{index},{self._stick_file(image)}"
            yield "-device", f"usb-storage,id=usb{index},drive=stick{index},removable=on"

    def _stick_file(self, image):
        sectors = self.failing_sectors.get(image)
        if not sectors:
            return f"format=raw,file={escaped(image)}"
        rules = image.with_suffix(".faults")
        rules.write_text("".join(f'[inject-error]\nevent = "write_aio"\niotype = "write"\n'
                                 f'errno = "5"\nsector = "{sector}"\n' for sector in sectors))
        return (f"driver=raw,file.driver=blkdebug,file.config={escaped(rules)},"
                f"file.image.filename={escaped(image)}")

    def _devices(self):
        yield "-device", self.display
        if self.tablet:
            yield "-device", "usb-tablet,id=tablet"
        if self.network:
            yield "-netdev", f"{self.network},id=net"
            yield "-device", "virtio-net-pci,addr=0x3,netdev=net,romfile="
