"""Drive images with one FAT partition, read and written from the host."""

import os
import re
import struct
import subprocess
import zlib
from pathlib import Path, PurePosixPath

SECTOR = 512
FIRST_SECTOR = 2048
MEBIBYTE = 1 << 20
EFI_SYSTEM_PARTITION = 0xEF
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"


class Drive:
    def __init__(self, image):
        self.image = Path(image)

    @classmethod
    def create(cls, image, files, size=64 * MEBIBYTE, label="DRIVE", cluster_sectors=None):
        """`files` maps paths on the drive to bytes or to files of the host."""
        drive = cls(image)
        sectors = size // SECTOR - FIRST_SECTOR
        with drive.image.open("wb") as stream:
            stream.write(struct.pack("<440xI2x4xB3xII48xH", drive.signature, EFI_SYSTEM_PARTITION,
                                     FIRST_SECTOR, sectors, 0xAA55))
            stream.truncate(size)
        cluster = ["-c", str(cluster_sectors)] if cluster_sectors else []
        drive._mtools("mformat", "-v", label, "-T", str(sectors), "-h", "64", "-s", "32", *cluster,
                      "::")
        for name, content in files.items():
            drive.write(name, content)
        return drive

    @property
    def signature(self):
        return zlib.crc32(self.image.name.encode())

    @property
    def partition_sectors(self):
        return self.image.stat().st_size // SECTOR - FIRST_SECTOR

    def cluster_sectors(self, clusters):
        """The sectors of the drive, counted from its start, that hold these clusters."""
        with self.image.open("rb") as stream:
            stream.seek(FIRST_SECTOR * SECTOR)
            boot = stream.read(SECTOR)
        per_cluster, reserved, fats, root_entries = struct.unpack_from("<BHBH", boot, 13)
        fat_sectors = struct.unpack_from("<H", boot, 22)[0] or struct.unpack_from("<I", boot, 36)[0]
        data = FIRST_SECTOR + reserved + fats * fat_sectors + root_entries * 32 // SECTOR
        return [data + (cluster - 2) * per_cluster + sector for cluster in clusters
                for sector in range(per_cluster)]

    def clusters(self, name):
        """The clusters of the file system that hold the file, in their order."""
        chain = self._mtools("mshowfat", f"::/{name}").decode()
        spans = re.findall(r"(\d+)(?:-(\d+))?", chain[chain.index("<"):])
        return [cluster for first, last in spans
                for cluster in range(int(first), int(last or first) + 1)]

    def files(self):
        """The paths of all files and folders; a folder's ends in a slash."""
        listing = self._mtools("mdir", "-b", "-/", "::", check=False)  # Fails on an empty drive.
        return sorted(line.removeprefix("::/") for line in listing.decode().splitlines())

    def read(self, name):
        return self._mtools("mcopy", f"::/{name}", "-")

    def write(self, name, content):
        for folder in reversed(PurePosixPath(name).parents[:-1]):
            self._mtools("mmd", "-D", "s", f"::/{folder}", check=False)  # It may exist.
        data = content if isinstance(content, bytes) else Path(content).read_bytes()
        self._mtools("mcopy", "-D", "o", "-", f"::/{name}", input=data)

    def _mtools(self, tool, *arguments, check=True, **options):
        environment = {**os.environ, "MTOOLS_SKIP_CHECK": "1", "LC_ALL": "C.UTF-8"}
        command = [tool, "-i", f"{self.image}@@{FIRST_SECTOR * SECTOR}", *arguments]
        return subprocess.run(command, check=check, capture_output=True, env=environment,
                              **options).stdout
