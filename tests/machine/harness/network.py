"""A network of its own for a machine: a tap device, and an update server with DHCP and DNS."""

import subprocess
import sys
from pathlib import Path

SERVER, RESOLVER = "10.0.2.2", "10.0.2.3"

LINKS = f"""ip link set lo up && ip tuntap add tap0 mode tap && ip link set tap0 up &&
ip address add {SERVER}/24 dev tap0 && ip address add {RESOLVER}/24 dev tap0 &&
echo ready && exec cat"""

WEB_SERVER = """daemon off; master_process off; user root root; pid nginx.pid; events {}
http {
  log_format requests '$connection $request|$http_accept|$http_accept_encoding|$host|$http_connection';
  access_log access.log requests;
  client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp;
  uwsgi_temp_path temp; scgi_temp_path temp;
  %s
  server { listen 80; root files; }
}"""

# Bytes a second: slow enough that a test sees the progress of a download of some 200 kB.
GZIP_RATE = 32 << 10

# The web servers a test network can have, with what sets them apart.
NGINX_SETTINGS = {
    "nginx": "keepalive_timeout 600;",
    "nginx with a short keep-alive": "keepalive_timeout 2;",
    "nginx with gzip": "keepalive_timeout 600; gzip on; gzip_types *; gzip_min_length 0; "
                       f"limit_rate {GZIP_RATE};",
}
# The habits of our own web server (web_server.py); a test may change them while the machine runs.
HABITS = ("lower-case", "chunked", "interim", "HTTP/1.0", "close", "cut-short", "reset", "408")


class Network:
    """Everything runs in a namespace that ends with its last process."""

    def __init__(self, machine, web_server="nginx"):
        """The web server is one of NGINX_SETTINGS or HABITS, or "http.server" from Python."""
        self.folder = machine.scratch / "network"
        (self.folder / "files").mkdir(parents=True)
        self._processes = []
        self._prefix = []
        holder = self._start("unshare", "--map-root-user", "--net", "sh", "-c", LINKS, ready=True)
        self._prefix = ["nsenter", f"--target={holder.pid}", "--user", "--net", "--preserve-credentials"]
        self._start("/usr/sbin/dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--no-resolv",
                    "--no-hosts", "--no-ping", "--leasefile-ro", f"--address=/board.test/{SERVER}",
                    "--dhcp-range=10.0.2.20,10.0.2.40")
        if web_server in NGINX_SETTINGS:
            (self.folder / "nginx.conf").write_text(WEB_SERVER % NGINX_SETTINGS[web_server])
            self._start("/usr/sbin/nginx", "-e", "stderr", "-p", self.folder, "-c", "nginx.conf")
        elif web_server in HABITS:
            self._start(sys.executable, Path(__file__).with_name("web_server.py"), web_server,
                        self.folder, ready=True)
        else:
            self._start(sys.executable, "-m", "http.server", "80", "--directory",
                        self.folder / "files")
        machine.command_prefix = self._prefix
        machine.board.network = "tap,ifname=tap0,script=no,downscript=no,vnet_hdr=off"
        self._capture = self.folder / "traffic.pcap"
        machine.qemu_arguments += ["-object", f"filter-dump,id=capture,netdev=net,file={self._capture}"]

    def start_concentrator(self, account, password):
        """It asks its first session for no login, the second for PAP and the later ones for CHAP."""
        self._start(sys.executable, Path(__file__).with_name("concentrator.py"), account, password,
                    ready=True)

    def change_habit(self, habit):
        """From the next request on, for a network whose web server is one of HABITS."""
        written = self.folder / "habit.new"
        written.write_text(habit)
        written.replace(self.folder / "habit")  # The server never reads half of it.

    def publish(self, path, contents):
        file = self._file(path)
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(contents)

    def contents(self, path):
        return self._file(path).read_bytes()

    def requests(self):
        """Pairs of the connection's number and the request with its headers."""
        return [line.split(" ", 1) for line in (self.folder / "access.log").read_text().splitlines()]

    def wait_until_the_server_closes(self, machine):
        """Until the web server has closed every connection to it."""
        def closed():
            listing = subprocess.run([*self._prefix, "ss", "-Htn", "state", "established",
                                      "sport", "= :80"], capture_output=True, text=True, check=True)
            return listing.stdout.strip() == ""
        machine.wait_until(closed, "the web server to close its connections")

    def frames(self, condition):
        """The frames so far that meet a display filter of tshark's."""
        return subprocess.run(["tshark", "-r", self._capture, "-Y", condition],
                              capture_output=True, text=True, check=False).stdout.splitlines()

    def close(self):
        for process in self._processes:
            process.kill()
            process.communicate()

    def _file(self, path):
        return self.folder / "files" / path.lstrip("/")

    def _start(self, *command, ready=False):
        process = subprocess.Popen([*self._prefix, "setpriv", "--pdeathsig", "KILL", *command],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._processes.append(process)
        assert not ready or process.stdout.readline() == b"ready\n", f"{command[0]} did not start"
        return process
