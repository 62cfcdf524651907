"""A web server with habits of its own, on port 80. It reads its habit again for each request, from
the file "habit" beside its files, so that a test can change it while the machine runs:

- "lower-case" writes its fields in lower case;
- "chunked" sends every body in chunks;
- "interim" sends "100 Continue" and "103 Early Hints" before each response;
- "HTTP/1.0" answers as an old server does: no length, and the body ends when it closes;
- "close" answers HTTP/1.1 with "Connection: close", no length, and ends the body by closing;
- "cut-short" closes cleanly in an archive after its first member, so that only the length shows
  that the body is short;
- "reset" answers as "HTTP/1.0" does, but resets the connection in an archive after its first
  member, so that only the reset shows that the body is short;
- "408" answers the first request on each connection, and any later one with "408 Request
  Timeout" and its close, as a server does that has waited too long for the next request.

Unless its habit closes them, connections stay open for more requests. Requests are logged as the
test network's nginx logs them."""

import fcntl
import random
import socket
import struct
import sys
import termios
import threading
import time
from pathlib import Path

LOGGED_FIELDS = ("accept", "accept-encoding", "host", "connection")
END_OF_ARCHIVE_SIZE = 22  # A ZIP archive's last record, when it has no comment.
DIRECTORY_OFFSET = 16  # Where that record says that the central directory starts.
READ_WITHIN = 10  # Seconds.
UNREAD_REST = 16 << 10  # Bytes after an archive's first member that the other end need not read.
# Linux's TCP information, and in it the window that the other end last offered.
TCP_INFO_SIZE, RECEIVE_WINDOW_OFFSET = 232, 228
TIMED_OUT = b"HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"
INTERIM = (b"HTTP/1.1 100 Continue\r\n\r\n",
           b"HTTP/1.1 103 Early Hints\r\nLink: </pub/dir/image.zip>; rel=preload\r\n\r\n")


def first_member(archive):
    """The archive up to its central directory, which the update does not read."""
    end = len(archive) - END_OF_ARCHIVE_SIZE + DIRECTORY_OFFSET
    return archive[:struct.unpack_from("<I", archive, end)[0]]


def receive_window(connection):
    """How much the other end can take now: it grows back as that end reads."""
    info = connection.getsockopt(socket.IPPROTO_TCP, socket.TCP_INFO, TCP_INFO_SIZE)
    return struct.unpack_from("I", info, RECEIVE_WINDOW_OFFSET)[0]


def unacknowledged(connection):
    """How many of the bytes sent the other end has not acknowledged yet."""
    return struct.unpack("i", fcntl.ioctl(connection, termios.TIOCOUTQ, bytes(4)))[0]


class Server:
    def __init__(self, habit, folder):
        self.files, self.log, self.habit = folder / "files", folder / "access.log", folder / "habit"
        self.habit.write_text(habit)
        self.lock = threading.Lock()
        self.connections = 0

    def run(self):
        listener = socket.create_server(("", 80))
        print("ready", flush=True)
        while True:
            connection, _ = listener.accept()
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.lock:
                self.connections += 1
                number = self.connections
            threading.Thread(target=self.serve, args=(connection, number), daemon=True).start()

    def serve(self, connection, number):
        # Before any request: all that the other end can take.
        window = receive_window(connection)
        reused = False
        with connection, connection.makefile("rb") as requests:
            while request := requests.readline().decode().strip():
                fields = {}
                while (line := requests.readline().decode().strip()):
                    name, _, value = line.partition(":")
                    fields[name.strip().lower()] = value.strip()
                logged = (fields.get(name, "-") for name in LOGGED_FIELDS)
                with self.lock, self.log.open("a") as log:
                    log.write(f"{number} {request}|{'|'.join(logged)}\n")
                if reused and self.habit.read_text() == "408":
                    connection.sendall(TIMED_OUT)
                    return
                if not self.answer(connection, request.split()[1], window):
                    return
                reused = True

    def answer(self, connection, path, window):
        """False once the connection is closed."""
        file = self.files / path.lstrip("/")
        if not file.is_file():
            connection.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            return True
        body = file.read_bytes()
        habit = self.habit.read_text()
        archive = path.endswith(".zip")
        if habit == "lower-case":
            connection.sendall(b"HTTP/1.1 200 OK\r\ncontent-type: application/octet-stream\r\n"
                               b"content-length: %d\r\nconnection: keep-alive\r\n\r\n" % len(body)
                               + body)
        elif habit == "chunked":
            connection.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
            sizes = random.Random(len(body))
            offset = 0
            while offset < len(body):
                chunk = body[offset:offset + sizes.randint(1, 20_000)]
                connection.sendall(b"%x\r\n" % len(chunk) + chunk + b"\r\n")
                offset += len(chunk)
            connection.sendall(b"0\r\n\r\n")
        elif habit in ("HTTP/1.0", "close"):
            status = b"HTTP/1.0 200 OK\r\n" if habit == "HTTP/1.0" else (
                b"HTTP/1.1 200 OK\r\nConnection: close\r\n")
            connection.sendall(status + b"Content-Type: application/octet-stream\r\n\r\n" + body)
            connection.shutdown(socket.SHUT_WR)
            return False
        elif habit == "cut-short" and archive:
            connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body)
                               + first_member(body))
            connection.shutdown(socket.SHUT_WR)
            return False
        elif habit == "reset" and archive:
            rest = random.Random(len(body)).randbytes(UNREAD_REST)
            connection.sendall(b"HTTP/1.0 200 OK\r\n\r\n" + first_member(body) + rest)
            # Once the other end has the first member and has read it, the reset is all that
            # tells this from an archive with more after that member.
            deadline = time.monotonic() + READ_WITHIN
            while (unacknowledged(connection) or receive_window(connection) < window - len(rest)) \
                    and time.monotonic() < deadline:
                time.sleep(0.01)
            # Closing with a linger time of 0 sends a reset in place of the end of the stream.
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            return False
        else:
            for interim in INTERIM if habit == "interim" else ():
                connection.sendall(interim)
            connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body)
                               + body)
        return True


if __name__ == "__main__":
    Server(sys.argv[1], Path(sys.argv[2])).run()
