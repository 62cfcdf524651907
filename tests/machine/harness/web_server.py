"""A web server with habits of its own, on port 80: "lower-case" writes its fields in lower case,
"chunked" sends every body in chunks, and "cut-short" breaks off its first archive half-way.
Each keeps a connection open for more requests, and logs them as the test network's nginx does."""

import random
import socket
import sys
import threading
from pathlib import Path


LOGGED_FIELDS = ("accept", "accept-encoding", "host", "connection")


class Server:
    def __init__(self, habit, folder):
        self.habit, self.files, self.log = habit, folder / "files", folder / "access.log"
        self.lock = threading.Lock()
        self.connections = 0
        self.cut = False

    def run(self):
        listener = socket.create_server(("", 80))
        print("ready", flush=True)
        while True:
            connection, _ = listener.accept()
            with self.lock:
                self.connections += 1
                number = self.connections
            threading.Thread(target=self.serve, args=(connection, number), daemon=True).start()

    def serve(self, connection, number):
        with connection, connection.makefile("rb") as requests:
            while request := requests.readline().decode().strip():
                fields = {}
                while (line := requests.readline().decode().strip()):
                    name, _, value = line.partition(":")
                    fields[name.strip().lower()] = value.strip()
                logged = (fields.get(name, "-") for name in LOGGED_FIELDS)
                with self.lock, self.log.open("a") as log:
                    log.write(f"{number} {request}|{'|'.join(logged)}\n")
                if not self.answer(connection, request.split()[1]):
                    return

    def answer(self, connection, path):
        """False once the connection is closed."""
        file = self.files / path.lstrip("/")
        if not file.is_file():
            connection.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            return True
        body = file.read_bytes()
        if self.habit == "lower-case":
            connection.sendall(b"HTTP/1.1 200 OK\r\ncontent-type: application/octet-stream\r\n"
                               b"content-length: %d\r\nconnection: keep-alive\r\n\r\n" % len(body)
                               + body)
        elif self.habit == "chunked":
            connection.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
            sizes = random.Random(len(body))
            offset = 0
            while offset < len(body):
                chunk = body[offset:offset + sizes.randint(1, 20_000)]
                connection.sendall(b"%x\r\n" % len(chunk) + chunk + b"\r\n")
                offset += len(chunk)
            connection.sendall(b"0\r\n\r\n")
        else:
            archive = path.endswith(".zip")
            with self.lock:
                cut, self.cut = archive and not self.cut, self.cut or archive
            connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body)
                               + body[:len(body) // 2 if cut else len(body)])
            if cut:
                connection.shutdown(socket.SHUT_RDWR)
                return False
        return True


if __name__ == "__main__":
    Server(sys.argv[1], Path(sys.argv[2])).run()
