"""A PPPoE access concentrator on tap0, which hands its sessions' IPv4 traffic to the kernel."""

import fcntl
import hashlib
import select
import socket
import struct
import subprocess
import sys
from pathlib import Path

from scapy.layers.l2 import Ether
from scapy.layers.ppp import PPPoE, PPPoED, PPPoED_Tags, PPPoETag

ADDRESS, SESSION = "02:00:00:00:00:01", 0x1234
SERVER, CLIENT, RESOLVER = map(socket.inet_aton, ("10.0.9.1", "10.0.9.2", "10.0.2.3"))
DISCOVERY_TYPE, SESSION_TYPE = 0x8863, 0x8864
PADO, PADI, PADR, PADS = 0x07, 0x09, 0x19, 0x65
IPV4, IPCP, LCP, PAP, CHAP = 0x0021, 0x8021, 0xC021, 0xC023, 0xC223
REQUEST, ACK, NAK = 1, 2, 3
LOGIN_OPTIONS = [b"", b"\3\4\xC0\x23", b"\3\5\xC2\x23\5"]
ADDRESS_OPTIONS = b"\3\6" + CLIENT + b"\x81\6" + RESOLVER + b"\x83\6" + RESOLVER
CHALLENGE = bytes(range(20))


def counted(data):
    return bytes([len(data)]) + data


class Concentrator:
    def __init__(self, account, password):
        self.account, self.password = account.encode(), password.encode()
        self.client = None
        self.sessions = 0
        self.unanswered = None
        self.wire = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(3))
        self.wire.bind(("tap0", 0))
        self.kernel = Path("/dev/net/tun").open("r+b", buffering=0)
        set_interface, bare_tunnel = 0x400454CA, 0x1001
        fcntl.ioctl(self.kernel, set_interface, struct.pack("16sH", b"tun0", bare_tunnel))
        for command in ("ip address add 10.0.9.1/24 dev tun0", "ip link set tun0 up"):
            subprocess.run(command.split(), check=True)

    def run(self):
        print("ready", flush=True)
        while True:
            readable = select.select([self.wire, self.kernel], [], [], 0.5)[0]
            if self.wire in readable:
                self.receive(self.wire.recv(2048))
            if self.kernel in readable:
                packet = self.kernel.read(2048)
                if self.client and packet[0] >> 4 == 4:
                    assert len(packet) <= 1492
                    self.send(IPV4, packet)
            if not readable and self.unanswered:
                self.control(*self.unanswered)

    def send(self, protocol, data):
        frame = Ether(src=ADDRESS, dst=self.client) / PPPoE(sessionid=SESSION)
        self.wire.send(bytes(frame / (struct.pack(">H", protocol) + data)))

    def control(self, protocol, code, data, identifier=1):
        self.send(protocol, struct.pack(">BBH", code, identifier, len(data) + 4) + data)

    def request(self, protocol, options):
        self.unanswered = protocol, REQUEST, options
        self.control(*self.unanswered)

    def receive(self, frame):
        kind, code, length = struct.unpack_from(">HxBxxH", frame, 12)
        if kind == DISCOVERY_TYPE and code in (PADI, PADR):
            self.discover(Ether(frame[:20 + length]), code)
        elif kind == SESSION_TYPE:
            protocol, packet = int.from_bytes(frame[20:22]), frame[22:20 + length]
            if protocol == IPV4:
                self.kernel.write(packet)
            else:
                self.negotiate(protocol, packet[0], packet[1], packet[4:])

    def discover(self, frame, code):
        self.client = frame.src
        tags = [*frame[PPPoED_Tags].tag_list, PPPoETag(tag_type=0x0102, tag_value=b"test")]
        header = PPPoED(code=PADO) if code == PADI else PPPoED(code=PADS, sessionid=SESSION)
        self.wire.send(bytes(Ether(src=ADDRESS, dst=self.client) / header / PPPoED_Tags(tag_list=tags)))

    def negotiate(self, protocol, code, identifier, data):
        login = min(self.sessions - 1, 2)
        if (protocol, code) == (LCP, REQUEST):
            assert data[:6] == b"\1\4\5\xD4\5\6" and len(data) == 10
            self.control(LCP, ACK, data, identifier)
            self.request(LCP, LOGIN_OPTIONS[min(self.sessions, 2)])
            self.sessions += 1
        elif (protocol, code) == (LCP, ACK):
            self.unanswered = None
            if login == 0:
                self.request(IPCP, b"\3\6" + SERVER)
            elif login == 2:
                self.request(CHAP, counted(CHALLENGE))
        elif protocol == PAP:
            self.judge(PAP, 2, identifier, data == counted(self.account) + counted(self.password))
        elif protocol == CHAP:
            digest = hashlib.md5(bytes([identifier]) + self.password + CHALLENGE).digest()
            self.judge(CHAP, 3, identifier, data == counted(digest) + self.account)
        elif (protocol, code) == (IPCP, REQUEST):
            self.control(IPCP, ACK if data == ADDRESS_OPTIONS else NAK, ADDRESS_OPTIONS, identifier)
        elif (protocol, code) == (IPCP, ACK):
            self.unanswered = None

    def judge(self, protocol, success, identifier, is_right):
        self.unanswered = None
        self.control(protocol, success if is_right else success + 1, b"\0", identifier)
        if is_right:
            self.request(IPCP, b"\3\6" + SERVER)


if __name__ == "__main__":
    Concentrator(*sys.argv[1:]).run()
