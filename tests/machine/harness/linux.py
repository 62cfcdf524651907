"""A small Linux system: Debian's GRUB and kernel, and an initramfs with one program of ours."""

import fcntl
import re
import stat
import subprocess
import tempfile
from pathlib import Path

import provide
from emulator.drive import DEFAULT_LOADER
from emulator.qemu import FIRMWARE

INIT_SOURCE = Path(__file__).resolve().parents[1] / "linux/init.cpp"
KERNEL_FILES = ("./boot/vmlinuz-*", "*/efivarfs.ko")
GRUB_SCRIPT = b"""search --set --file /vmlinuz
linux /vmlinuz console=ttyS0 quiet
initrd /initramfs
boot
"""


def disk_files(scratch):
    """The files of a disk that boots it."""
    kernel = provide_kernel()
    init = scratch / "init"
    subprocess.run(["clang++-19", "-std=c++20", "-static", "-s", "-o", init, INIT_SOURCE], check=True)
    return {DEFAULT_LOADER: FIRMWARE / "grub.efi",
            "EFI/BOOT/grub.cfg": GRUB_SCRIPT,
            "vmlinuz": next(kernel.glob("boot/vmlinuz-*")),
            "initramfs": cpio_archive([init, next(kernel.rglob("efivarfs.ko"))])}


def provide_kernel():
    """The package is unpacked into the cache: installing it would make it the host's kernel."""
    cache = provide.cache_root()
    kernel = cache / "linux"
    with open(cache / "linux.lock", "w") as lock, tempfile.TemporaryDirectory(dir=cache) as name:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not kernel.exists():
            fetch_kernel(Path(name)).rename(kernel)
    return kernel


def fetch_kernel(scratch):
    apt = provide.private_apt(scratch / "apt", "deb")

    def download(package):
        provide.run(f"download {package}", [*apt, "download", f"{package}/{provide.SUITE}"],
                    cwd=scratch)
        return next(scratch.glob(f"{package}_*.deb"))

    depends = subprocess.check_output(["dpkg-deb", "--field", download("linux-image-amd64"),
                                       "Depends"], text=True)
    package = download(re.search(r"linux-image-\S+", depends)[0])
    unpacked = scratch / "unpacked"
    unpacked.mkdir()
    with subprocess.Popen(["dpkg-deb", "--fsys-tarfile", package], stdout=subprocess.PIPE) as tar:
        provide.run("unpack the kernel", ["tar", "-x", "-C", unpacked, "--wildcards", *KERNEL_FILES],
                    stdin=tar.stdout)
    return unpacked


def cpio_archive(files):
    """In the "new ASCII" format, with all files executable and in the root folder."""
    def padded(data):
        return data + bytes(-len(data) % 4)

    def member(inode, name, data):
        mode, links = stat.S_IFREG | 0o755, 1
        fields = (inode, mode, 0, 0, links, 0, len(data), 0, 0, 0, 0, len(name) + 1, 0)
        header = "070701" + "".join(f"{field:08X}" for field in fields) + name + "\0"
        return padded(header.encode()) + padded(data)

    members = [member(inode, file.name, file.read_bytes()) for inode, file in enumerate(files, 1)]
    return b"".join(members) + member(0, "TRAILER!!!", b"")
