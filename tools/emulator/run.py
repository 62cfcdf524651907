"""`./dev run`: starts the board for a person to use."""

import os
import shutil
import socket
from pathlib import Path

from emulator import qemu
from emulator.drive import DEFAULT_LOADER, MEBIBYTE, Drive

VNC_BASE_PORT = 5900


def add_arguments(parser):
    parser.add_argument("--state", type=Path, metavar="DIR",
                        default=qemu.FIRMWARE.parent / "machine",
                        help="where variables and drives are kept; created fresh when missing")
    parser.add_argument("--headless", action="store_true", help="no window and no VNC")
    parser.add_argument("--qmp", metavar="SOCKET", help="offer QMP on this Unix socket")
    parser.add_argument("--serial", type=Path, metavar="FILE",
                        help="where the serial port, and with it the log, goes (DIR/serial.log)")
    parser.add_argument("--ovmf", nargs=2, type=Path, metavar=("CODE", "VARS"),
                        default=(qemu.OVMF_CODE, qemu.OVMF_VARIABLES),
                        help="another OVMF build; a fresh state starts from a copy of VARS")


def files_under(folder):
    return {str(path.relative_to(folder)): path for path in folder.rglob("*") if path.is_file()}


def prepare_state(state, variables_template):
    """Creates whatever is missing in the state folder."""
    state.mkdir(parents=True, exist_ok=True)
    variables, disk, usb = state / "variables.fd", state / "disk.img", state / "usb.img"
    if not variables.exists():
        shutil.copyfile(variables_template, variables)
    if not disk.exists():
        Drive.create(disk, {DEFAULT_LOADER: qemu.FIRMWARE / "grub.efi"}, 1024 * MEBIBYTE, "SYSTEM")
    if not usb.exists():
        Drive.create(usb, files_under(qemu.FIRMWARE / "usb"), 256 * MEBIBYTE, "USB")
    return variables, disk, usb


def free_vnc_display():
    for display in range(100):
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", VNC_BASE_PORT + display)) != 0:
                return display
    raise SystemExit("error: no VNC port is free")


def display_options(headless):
    if headless:
        return ["-display", "none"]
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return ["-display", "gtk,zoom-to-fit=off"]
    display = free_vnc_display()
    print(f"There is no display here. Connect a VNC viewer to 127.0.0.1:{VNC_BASE_PORT + display}.")
    return ["-vnc", f"127.0.0.1:{display}"]


def greeting(headless):
    if headless:
        return ("There is no window: reach the machine through QEMU's monitor (-- -monitor stdio) "
                "or QMP (--qmp SOCKET), whose sendkey and screendump press keys and save the screen.")
    return "Press Delete at the logo to enter setup."


def run(args, qemu_arguments):
    code, variables_template = args.ovmf
    for path in args.ovmf:
        if not path.is_file():
            raise SystemExit(f"error: there is no file {path}")
    variables, disk, usb = prepare_state(args.state, variables_template)
    board = qemu.Board(variables, code, disks=[disk], usb_drives=[usb])
    if not {"-netdev", "-nic", "-net"} & set(qemu_arguments):
        board.network = qemu.ISOLATED_NETWORK
    serial = args.serial or args.state / "serial.log"
    command = [*board.command(), "-name", "TALON K300M-FIELDS/ZQ", "-serial", f"file:{serial}",
               *display_options(args.headless)]
    if args.qmp:
        command += ["-qmp", f"unix:{qemu.escaped(args.qmp)},server=on,wait=off"]
    print(f"{greeting(args.headless)} The log is in {serial}.", flush=True)
    os.execvp(command[0], command + qemu_arguments)
