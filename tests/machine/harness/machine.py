"""The emulated board as a test sees it: equip it, switch it on, use it and watch it."""

import re
import shutil
import socket
import struct
import subprocess
import time
from pathlib import Path

import firmware_volume
from emulator import qemu
from emulator.drive import Drive
from PIL import Image

from harness import backtrace, keys, load_options, ocr, terminal
from harness.qmp import Qmp
from harness.variable_store import (BOOT_SERVICE, GLOBAL, NON_VOLATILE, RUNTIME, Variable,
                                    VariableStore)

WIDTH, HEIGHT = 1024, 768
TABLET_MAXIMUM = 0x7FFF
TIMEOUT = 90  # Only a failing test waits this long, so it allows for a very busy host.
POLL_INTERVAL = 0.02
WAIT_FOR_EVER = 0xFFFF

BOARD_GUID = "6B1D52C4-8E0F-4A37-B9D2-5C7E31A0F846"
SETUP_GUID = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
KEPT_BY_THE_BOARD = ("Timeout", "PlatformLang")
POWER_ON = "board: power on"
BOOT_FLOW = "board: starting the boot flow"
KEY_READ = "trace: key read"
BUTTONS_TAKEN = "trace: buttons taken: {}\n"
BUTTON_CODES = {"left": 6, "right": 1, "middle": 4, "wheel-up": 7, "wheel-down": 10}
VOLATILE_WRITE = re.compile(r"trace: variable (\S+) (\S+) (\w+) \[(\w*)\]")

SECURE_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.snakeoil.fd")
SECURE_VARIABLES = Path("/usr/share/OVMF/OVMF_VARS_4M.snakeoil.fd")
SECURE_KEY = Path("/usr/share/ovmf/PkKek-1-snakeoil.key")


def application(name):
    """The image of an application made by add_test_application."""
    return qemu.FIRMWARE / "guests" / f"{name}.efi"


class Machine:
    def __init__(self, scratch, results):
        self.scratch = scratch
        self.results = results
        self.board = qemu.Board(scratch / "variables.fd", settings={"trace": "1"})
        self.qemu_arguments = []
        self.command_prefix = []  # Such as ["ip", "netns", "exec", name].
        self.screen_size = (WIDTH, HEIGHT)
        self.qmp = None
        self.store = VariableStore(self.board.variables)
        shutil.copyfile(qemu.OVMF_VARIABLES, self.board.variables)
        self._process = None
        self._boot_disk = None
        self._log_position = 0
        self._last_reading = (None, [])

    # Equipping the board, while it is off.

    def enable_secure_boot(self):
        """Starts from a new variable store, so it comes before any set_variable."""
        self.board.code = SECURE_CODE
        shutil.copyfile(SECURE_VARIABLES, self.board.variables)

    def signed(self, image):
        """A copy of the image that Secure Boot accepts."""
        key, output = self.scratch / "secure-boot.key", self.scratch / f"signed-{image.name}"
        for command in (["openssl", "rsa", "-in", SECURE_KEY, "-passin", "pass:snakeoil", "-out", key],
                        ["sbsign", "--key", key, "--cert", SECURE_KEY.with_suffix(".pem"),
                         "--output", output, image]):
            subprocess.run(command, check=True, capture_output=True)
        return output

    def set_variable(self, name, data, guid=GLOBAL,
                     attributes=NON_VOLATILE | BOOT_SERVICE | RUNTIME):
        assert not self._process, "variables are preset while the machine is off"
        self.store.write(name, guid, attributes, data)
        if guid == GLOBAL and name in KEPT_BY_THE_BOARD:
            self.store.write(f"Kept{name}", BOARD_GUID, NON_VOLATILE | BOOT_SERVICE, data)

    def set_timeout(self, seconds):
        self.set_variable("Timeout", struct.pack("<H", seconds))

    def add_disk(self, files=None, **options):
        """A drive on the next SATA port; see Drive.create."""
        return self._add_drive(self.board.disks, "disk", files, options)

    def add_usb_drive(self, files=None, **options):
        return self._add_drive(self.board.usb_drives, "usb", files, options)

    def add_boot_option(self, number, image, description=None, optional_data=b"",
                        attributes=load_options.ACTIVE, listed=True):
        """Puts the image on a disk, writes its Boot#### and appends it to BootOrder."""
        self._boot_disk = self._boot_disk or self.add_disk()
        name = f"boot{number}.efi"
        self._boot_disk.write(name, image)
        port = self.board.disks.index(self._boot_disk.image)
        option = load_options.load_option(description or f"Option {number}",
                                          load_options.disk_file_path(port, self._boot_disk, name),
                                          optional_data, attributes)
        self.set_variable(f"Boot{number:04X}", option)
        if listed:
            self.set_variable("BootOrder",
                              (self.variable("BootOrder") or b"") + load_options.order(number))
        return option

    def add_driver(self, name):
        """Adds a driver made by add_test_driver to this board's firmware."""
        self._add_volume((qemu.FIRMWARE / "guests" / f"{name}.ffs").read_bytes())

    def use_screen(self, width, height):
        """A display that offers no other mode."""
        self.screen_size = (width, height)
        self.board.display = "VGA,addr=0x2"
        self.board.settings |= {"screen-width": str(width), "screen-height": str(height)}
        self.add_driver("single_mode")

    def use_setup_volume(self, volume):
        """Gives the board these bytes in place of the setup volume that the build made."""
        self.use_volumes({"setup.fv": volume})

    def use_volumes(self, volumes):
        """Gives the board {name: bytes} in place of those volumes that the build made, and the
        build's own for the others, from the next power-on."""
        folder = self.scratch / "firmware"
        folder.mkdir(exist_ok=True)
        for name in ("board.rom", *qemu.BOARD_VOLUMES):
            (folder / name).unlink(missing_ok=True)
            if name in volumes:
                (folder / name).write_bytes(volumes[name])
            else:
                (folder / name).symlink_to(qemu.FIRMWARE / name)
        self.board.rom = folder / "board.rom"

    def add_firmware_file(self, guid, data):
        """A file with a raw section, which is found before the board's own of that name."""
        self._add_volume(firmware_volume.make_raw_file(guid, data))

    def _add_drive(self, images, kind, files, options):
        images.append(self.scratch / f"{kind}{len(images)}.img")
        return Drive.create(images[-1], files or {}, **options)

    def _add_volume(self, file):
        self.board.volumes.append(self.scratch / f"volume{len(self.board.volumes)}.fv")
        self.board.volumes[-1].write_bytes(firmware_volume.make_volume([file]))

    # Power.

    def power_on(self):
        """Returns at once. The logs go on from an earlier run of this machine."""
        ours, theirs = socket.socketpair()
        ours.settimeout(TIMEOUT)
        command = [
            *self.command_prefix, "setpriv", "--pdeathsig", "KILL", *self.board.command(),
            "-display", "none", "-no-shutdown",
            "-chardev", f"socket,id=qmp,fd={theirs.fileno()}", "-mon", "qmp,mode=control",
            "-chardev", f"file,id=log,append=on,path={self.results}/board.log",
            "-device", "isa-debugcon,chardev=log",
            "-chardev", f"file,id=serial,append=on,path={self.results}/serial.log",
            "-serial", "chardev:serial", *self.qemu_arguments]
        self._log_position = len(self.log)
        with ours, theirs:
            process = subprocess.Popen(command, pass_fds=[theirs.fileno()])
            theirs.close()
            self.qmp = Qmp(ours)
        self._process = process

    def boot(self):
        """Switches on and waits until the POST screen is up and takes keys."""
        self.power_on()
        self.wait_for_boot_flow()

    def boot_application(self, name, optional_data=b""):
        """Switches on and boots straight into a test application."""
        self.add_boot_option(1, application(name), name, optional_data)
        self.set_timeout(0)
        self.power_on()

    def boot_to_setup(self):
        """Switches on and presses Delete at the logo, which waits for it."""
        self.set_timeout(WAIT_FOR_EVER)
        self.boot()
        self.press("delete")

    def wait_for_boot_flow(self):
        self.wait_for_log(BOOT_FLOW)

    def wait_for_reset(self):
        """Waits until the machine has restarted and its POST screen is up again."""
        if POWER_ON not in self.log[:self._log_position]:
            self.wait_for_log(POWER_ON)
        self.wait_for_log(POWER_ON)
        self.wait_for_boot_flow()

    def reset(self):
        """Presses the reset button, and waits for the POST screen."""
        self._log_position = len(self.log)
        self.qmp("system_reset")
        self.wait_for_reset()

    def power_off(self):
        """Pulls the plug, which may cut the firmware off in the middle of writing a variable."""
        if not self._process:
            return
        try:
            self.screenshot("last")
        finally:
            self._process.kill()
            self._process.wait()
            self._process = None

    # Waiting.

    def wait_until(self, condition, what="a condition", timeout=TIMEOUT):
        """Polls until condition() is true, and returns its value."""
        deadline = time.monotonic() + timeout
        while not (value := condition()):
            if crash := backtrace.describe_crash(self.serial, self.qmp):
                self._fail(f"crashed waiting for {what}\n{crash}")
            if self._process.poll() is not None:
                self._fail(f"QEMU ended waiting for {what}")
            if time.monotonic() > deadline:
                self._fail(f"timed out waiting for {what}")
            time.sleep(POLL_INTERVAL)
        return value

    def _fail(self, problem):
        tail = "\n".join(self.log.splitlines()[-15:])
        raise AssertionError(f"{problem}\nThe log in {self.results} ends:\n{tail}")

    # The log and the text console.

    @property
    def log(self):
        """Status codes and debug text, since the first power-on."""
        return self._read_result("board.log", "utf-8")

    @property
    def serial(self):
        """The serial port: the text console's mirror, and what an operating system prints."""
        return self._read_result("serial.log", "cp437")

    def wait_for_log(self, pattern, timeout=TIMEOUT):
        """Returns the match of a regular expression. The next wait searches on from there."""
        def search():
            whole_lines = self.log.rpartition("\n")[0]
            return re.compile(pattern, re.MULTILINE).search(whole_lines, self._log_position)

        match = self.wait_until(search, f"{pattern!r} in the log", timeout)
        self._log_position = match.end()
        return match

    def console(self):
        """The 31 rows of the text screen."""
        return terminal.render(self.serial)

    def wait_for_console(self, text, timeout=TIMEOUT):
        self.wait_until(lambda: text in "\n".join(self.console()), f"{text!r} on the text screen",
                        timeout)

    def _read_result(self, name, encoding):
        path = self.results / name
        return path.read_bytes().decode(encoding, "replace") if path.exists() else ""

    # Variables.

    def find_variable(self, name, guid=None):
        """The stored variable, else the last write of a volatile one since the reset, or None."""
        if stored := self.store.find(name, guid):
            return stored
        writes = [Variable(written, vendor.upper(), int(attributes, 16), bytes.fromhex(data))
                  for vendor, written, attributes, data
                  in VOLATILE_WRITE.findall(self.log.rpartition(POWER_ON)[2])
                  if written == name and (guid is None or guid.upper() == vendor.upper())]
        return writes[-1] if writes and writes[-1].data else None

    def variable(self, name, guid=None):
        variable = self.find_variable(name, guid)
        return variable and variable.data

    def wait_for_variable(self, name, data, guid=None):
        self.wait_until(lambda: self.variable(name, guid) == data, f"{name} to be {data!r}")

    # The screen.

    def screenshot(self, name=None):
        """The screen as an RGB image; with a name it is also kept among the results."""
        path = self.scratch / "screen.ppm"
        self.qmp("screendump", filename=str(path))
        with Image.open(path) as file:
            image = file.convert("RGB")
        if name:
            image.save(self.results / f"{name}.png")
        return image

    def wait_for_screen(self, condition, what="the screen", timeout=TIMEOUT):
        """Returns the first screenshot for which condition(image) is true."""
        def check():
            image = self.screenshot()
            return image if condition(image) else None

        return self.wait_until(check, what, timeout)

    def screen_text(self, box=None):
        return " ".join(word for word, _ in self._read_screen(box))

    def find_text(self, text, box=None):
        """Where the text is on the screen, or None. A box (left, top, right, bottom) is faster."""
        return ocr.locate(text, self._read_screen(box))

    def wait_for_text(self, text, box=None, timeout=TIMEOUT):
        return self.wait_until(lambda: self.find_text(text, box), f"{text!r} on the screen", timeout)

    def wait_for_text_to_go(self, text, box=None, timeout=TIMEOUT):
        self.wait_until(lambda: not self.find_text(text, box), f"{text!r} to go", timeout)

    def _read_screen(self, box):
        image = self.screenshot().crop(box)
        if image != self._last_reading[0]:
            self._last_reading = (image, ocr.words(image))
        left, top = box[:2] if box else (0, 0)
        return [(word, (left + x, top + y)) for word, (x, y) in self._last_reading[1]]

    # Keyboard and tablet.

    def press(self, *names, wait=True):
        """Presses keys such as "delete", "ctrl+f2" or "A", each once the last has been read.

        Pass wait=False for a key that nothing is going to read through the firmware's console.
        """
        for name in names:
            read_before = self.log.count(KEY_READ)
            codes = keys.key_codes(name)
            strokes = [(code, True) for code in codes] + [(code, False) for code in codes[::-1]]
            self._send(*(("key", {"down": down, "key": {"type": "qcode", "data": code}})
                         for code, down in strokes))
            if wait:
                self.wait_until(lambda: self.log.count(KEY_READ) > read_before,
                                f"the key {name!r} to be read")

    def type(self, text):
        self.press(*text)

    def move(self, x, y):
        """Puts the pointer on the middle of a pixel."""
        self._send(*(("abs", {"axis": axis, "value": int((value + 0.5) * TABLET_MAXIMUM / size)})
                     for axis, value, size in zip("xy", (x, y), self.screen_size)))

    def button(self, down, name="left"):
        """Returns once setup has acted on the change: a key or move sent next comes after its effect.

        A wheel notch counts only when it goes down.
        """
        wheel = name.startswith("wheel")
        taken = BUTTONS_TAKEN.format(BUTTON_CODES[name] if down else 0)
        taken_before = self.log.count(taken)
        self._send(("btn", {"down": down, "button": name}))
        if down or not wheel:
            self.wait_until(lambda: self.log.count(taken) > taken_before,
                            f"setup to take the {name} button {'down' if down else 'up'}")

    def click(self, x, y, name="left"):
        self.move(x, y)
        self.button(True, name)
        self.button(False, name)

    def drag(self, start, end):
        self.move(*start)
        self.button(True)
        self.move(*end)
        self.button(False)

    def click_text(self, text, box=None):
        if not self.find_text(text, box):
            self.move(0, 0)  # The pointer may be hiding a letter.
        self.click(*self.wait_for_text(text, box))

    def wheel(self, notches):
        """Positive is up."""
        for _ in range(abs(notches)):
            for down in (True, False):
                self.button(down, "wheel-up" if notches > 0 else "wheel-down")

    def _send(self, *events):
        self.qmp("input-send-event", events=[{"type": kind, "data": data} for kind, data in events])
