"""The online update on the firmware's own network stack, against real servers."""

import io
import random
import re
import time
import zipfile

import pytest
from harness import ocr, setup_bytes
from harness.network import GZIP_RATE, NGINX_SETTINGS, Network
from make_update_image import make_image
from test_firmware_update import DRIVER
from test_setup import DIALOG, SETUP_BYTES, SETUP_GUID, open_form, start_in_setup

NETWORK_STACK = setup_bytes.offsets("NetworkStackVar")["NetworkStackSwitch"]
INDEX = "/pub/ZELM/mb/idx/AM4/private/TALON-K300M-FIELDS-ZQ.idx"
ARCHIVE = "/pub/dir/image.zip"
HEADERS = "HTTP/1.1|*/*|gzip, deflate|preview.board.test|Keep-Alive"
STACK_GUID = "D1405D16-7AFC-4695-BB12-41459D3695A2"

VIA_INTERNET, INTERNET_BUTTON = (630, 400), (150, 245)
DHCP, PPPOE, FIXED_IP = (362, 400), (512, 400), (662, 400)
LEFT_BUTTON, RIGHT_BUTTON = (540, 541), (680, 541)
ACCOUNT, PASSWORD = (600, 368), (600, 418)
FIELD_LEFT_EDGE, FOCUSED = 450, (27, 195, 209)
# The download's progress box: its text, the line with the percentage above the bar, the bar's
# frame and its filled end.
PROGRESS_TEXT, PERCENT_LINE = (220, 295, 800, 330), (300, 395, 700, 425)
BAR_FRAME, BAR_END = (300, 465), (698, 465)
WHITE, BAR_COLOR = (255, 255, 255), (0xF0, 0x80, 0x40)
DIM = 100  # Brighter than the band, and darker than any text.
# The first octet of the fixed addresses, and how far the next column and the next row are.
FIRST_OCTET, OCTET_SPACING = (538, 350), (62, 42)


@pytest.fixture
def network(machine, request):
    network = Network(machine, getattr(request, "param", "nginx"))
    yield network
    network.close()


def index(*versions):
    return "".join(f"<version> {version}\r\n<release-date>15/4/2019\r\n<path>\\pub\\dir\\{name}.zip\r\n"
                   for version, name in zip(versions, ("image", "older"))).encode()


def publish_update(network, member="EFI/BOOT/NEW.CAP", fail=None):
    image = make_image(DRIVER.read_bytes(), fail=fail) + random.Random(1).randbytes(200_000)
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as members:
        members.writestr(member, image)
    network.publish(INDEX, index(810, 805))
    network.publish(ARCHIVE, archive.getvalue())
    return image


def choose(machine, way, title):
    machine.wait_for_text(title, DIALOG)
    machine.click(*way)
    machine.click(*way)


def start_online(machine):
    machine.set_variable("NetworkStackVar", b"\1" + bytes(7), STACK_GUID, 3)
    start_in_setup(machine)
    open_form(machine, "Tool", "Iko Flash 3 Utility")
    choose(machine, VIA_INTERNET, "update method")


def try_again_after(machine, message):
    machine.wait_for_text(message, DIALOG)
    machine.screenshot("message")
    machine.click(*RIGHT_BUTTON)
    machine.click(*INTERNET_BUTTON)


def sent_requests(machine):
    """The paths of the requests that the machine sent, in order, including any sent again."""
    return re.findall(r"^TransferData = GET (\S+) ", machine.log, re.MULTILINE)


def watch_the_progress(machine, network):
    """The screens that show the progress box while the archive can not yet have come whole.

    The request goes out after the click. nginx keeps to its rate limit, but counts in whole
    seconds, and may send up to two seconds' worth ahead.
    """
    machine.wait_for_text("image.zip", DIALOG)
    machine.click(*LEFT_BUTTON)
    unfinished_until = time.monotonic() + len(network.contents(ARCHIVE)) / GZIP_RATE - 2
    shown = []
    while time.monotonic() < unfinished_until:
        screen = machine.screenshot()
        if screen.getpixel(BAR_FRAME) == WHITE:
            shown.append(screen)
    return shown


def download(machine):
    machine.wait_for_text("image.zip", DIALOG)
    machine.screenshot("offer")
    machine.click(*LEFT_BUTTON)
    machine.wait_for_text("Download successfully!", DIALOG)


def test_the_network_is_switched_on_and_an_update_comes_by_dhcp(machine, network):
    image = publish_update(network)
    drive = machine.add_usb_drive()
    start_in_setup(machine)
    open_form(machine, "Tool", "Iko Flash 3 Utility")
    choose(machine, VIA_INTERNET, "update method")
    machine.wait_for_text("network-related", DIALOG)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_reset()
    assert machine.variable("NetworkStackVar")[NETWORK_STACK] == 1
    assert machine.variable("Setup", SETUP_GUID)[SETUP_BYTES["NetworkRomPolicy"]] == 6

    choose(machine, VIA_INTERNET, "update method")
    machine.wait_for_variable("EnterIkoUpdate", b"\0")
    machine.screenshot("connection")
    choose(machine, DHCP, "Network Connection")
    download(machine)
    machine.click_text("Yes", DIALOG)
    machine.wait_for_variable("RecordedFirmwareVersion", b"0810\0")
    (first, index_request), (second, archive_request) = network.requests()
    assert (index_request, archive_request) == (f"GET {INDEX} {HEADERS}", f"GET {ARCHIVE} {HEADERS}")
    assert first == second
    assert drive.read("NEW.CAP") == image


def test_an_update_leaves_the_files_of_the_stick_as_they_are(machine, network):
    """The archive names its member as the script that the shell runs from a stick."""
    own = b"echo the stick's own script\r\n"
    drive = machine.add_usb_drive({"STARTUP.NSH": own})
    publish_update(network, "STARTUP.NSH", fail="check")
    start_online(machine)
    choose(machine, DHCP, "Network Connection")
    machine.wait_for_text("image.zip", DIALOG)
    machine.click(*LEFT_BUTTON)
    machine.wait_for_text("Selected file is not a proper BIOS!", DIALOG)
    # An image that the check refuses is not copied at all.
    assert drive.files() == ["STARTUP.NSH"]
    assert "CopyFileToUSB" not in machine.log

    machine.press("\n")
    image = publish_update(network, "STARTUP.NSH")
    machine.click(*INTERNET_BUTTON)
    download(machine)
    assert drive.read("STARTUP.NSH") == own
    assert drive.read("STARTUP-1.NSH") == image
    assert drive.files() == ["STARTUP-1.NSH", "STARTUP.NSH"]
    machine.wait_for_log("CopyFileToUSB: STARTUP.NSH is taken, the copy is STARTUP-1.NSH")


def test_fixed_addresses_are_kept_for_another_try(machine, network):
    start_online(machine)
    choose(machine, FIXED_IP, "Network Connection")
    for row, address in enumerate(("10.0.2.9", "255.255.255.0", "10.0.2.2", "10.0.2.3")):
        for column, octet in enumerate(address.split(".")):
            if octet != "0":
                machine.click(FIRST_OCTET[0] + OCTET_SPACING[0] * column,
                              FIRST_OCTET[1] + OCTET_SPACING[1] * row)
                machine.type(octet)
    machine.screenshot("addresses")
    machine.click(*RIGHT_BUTTON)
    try_again_after(machine, "File not found!")

    network.publish(INDEX, index(809))
    choose(machine, FIXED_IP, "Network Connection")
    machine.click(*RIGHT_BUTTON)
    machine.wait_for_text("already up to date", DIALOG)


def test_pppoe_comes_up_with_every_kind_of_login(machine, network):
    def log_in(password, account=""):
        choose(machine, PPPOE, "Network Connection")
        for field, text in ((ACCOUNT, account), (PASSWORD, password)):
            machine.click(*field)
            # Keys and clicks come by different ways, so a key may otherwise overtake the click.
            edge = (FIELD_LEFT_EDGE, field[1])
            machine.wait_for_screen(lambda screen: screen.getpixel(edge) == FOCUSED, "the focus")
            machine.type(text)
        machine.screenshot("account")
        machine.click(*RIGHT_BUTTON)

    network.start_concentrator("anna", "zq7")
    start_online(machine)
    log_in("", account="anna")
    try_again_after(machine, "File not found!")
    log_in("zq7")
    try_again_after(machine, "File not found!")
    assert "Authentication Success" in machine.log
    log_in("x")
    try_again_after(machine, "Connection Failed")
    assert "CHAP_FAIL" in machine.log
    publish_update(network)
    log_in("zq7")
    download(machine)
    assert "zq7" not in machine.log and b"zq7".hex() not in machine.log.replace(" ", "")
    assert network.frames("pap") and network.frames("chap") and network.frames("pppoes && http")
    assert network.frames("_ws.malformed") == []


@pytest.mark.parametrize("network", ["http.server", *list(NGINX_SETTINGS)[1:], "lower-case",
                                     "chunked"], indirect=True)
def test_an_update_comes_from_other_kinds_of_web_server(machine, network, request):
    server = request.node.callspec.params["network"]
    image = publish_update(network)
    drive = machine.add_usb_drive()
    start_online(machine)
    choose(machine, DHCP, "Network Connection")
    if server == "nginx with a short keep-alive":
        machine.wait_for_text("image.zip", DIALOG)
        network.wait_until_the_server_closes(machine)
    if server == "nginx with gzip":
        # Chunks of a gzip body: the total is not known before the end.
        shown = watch_the_progress(machine, network)
        assert shown, "no progress box"
        for screen in shown:
            assert screen.getpixel(BAR_END) != BAR_COLOR
            assert max(screen.crop(PERCENT_LINE).convert("L").getextrema()) < DIM
        # What has come is what is known: by now more than the first step of it.
        shown[-1].save(machine.results / "progress.png")
        line = " ".join(word for word, _ in ocr.words(shown[-1].crop(PROGRESS_TEXT)))
        assert re.search(r"\d+ KB", line), line
        machine.wait_for_text("Download successfully!", DIALOG)
    else:
        download(machine)
    assert drive.read("NEW.CAP") == image
    habit = {"chunked": 'http.transfer_encoding == "chunked"',
             "nginx with gzip": 'http.content_encoding == "gzip"'}.get(server)
    assert not habit or network.frames(habit)
    if server == "http.server":
        # An HTTP/1.0 server closes after each answer: the next request goes on a new connection
        # at once, not first on the closed one.
        assert sent_requests(machine) == [INDEX, ARCHIVE]
    else:
        requests = network.requests()
        assert [line for _, line in requests[:2]] == [f"GET {INDEX} {HEADERS}",
                                                            f"GET {ARCHIVE} {HEADERS}"]
        assert (requests[0][0] == requests[1][0]) == (server != "nginx with a short keep-alive")


@pytest.mark.parametrize("network", ["cut-short"], indirect=True)
def test_a_broken_off_download_is_not_used_and_one_that_ends_with_the_close_is(machine, network):
    image = publish_update(network)
    drive = machine.add_usb_drive()
    start_online(machine)
    # Each breaks off after the archive's first member, which would unpack: the first with a clean
    # close, short of its length; the second with a reset, in a body that runs to the close.
    for habit in ("cut-short", "reset"):
        network.change_habit(habit)
        choose(machine, DHCP, "Network Connection")
        machine.wait_for_text("image.zip", DIALOG)
        machine.click(*LEFT_BUTTON)
        try_again_after(machine, "File not found!")
    assert "NEW.CAP" not in drive.files()
    assert "Unzip ROM" not in machine.log

    # The index as well as the archive come in each of these ways.
    for habit in ("HTTP/1.0", "close", "interim"):
        network.change_habit(habit)
        if habit == "HTTP/1.0":
            choose(machine, DHCP, "Network Connection")
        else:
            machine.click_text("No", DIALOG)
            machine.click(*INTERNET_BUTTON)
        download(machine)
        assert drive.read("NEW.CAP") == image
    machine.click_text("Yes", DIALOG)
    machine.wait_for_variable("RecordedFirmwareVersion", b"0810\0")
    # A server that closes gets each request once, on a connection of its own.
    assert sent_requests(machine)[-6:] == [INDEX, ARCHIVE] * 3
    closing = network.requests()[-6:-2]
    assert len({number for number, _ in closing}) == len(closing)


@pytest.mark.parametrize("network", ["408"], indirect=True)
def test_a_server_that_sends_408_on_the_reused_connection_still_delivers_the_update(machine,
                                                                                   network):
    image = publish_update(network)
    drive = machine.add_usb_drive()
    start_online(machine)
    choose(machine, DHCP, "Network Connection")
    download(machine)
    assert drive.read("NEW.CAP") == image
    # The archive was asked for on the index's connection, and once more on a new one.
    assert sent_requests(machine) == [INDEX, ARCHIVE, ARCHIVE]
    (first, _), (second, _), (third, _) = network.requests()
    assert first == second != third
