"""A client for QEMU's machine protocol."""

import json


class QmpError(Exception):
    pass


class Qmp:
    def __init__(self, connection):
        self._stream = connection.makefile("rw", encoding="utf-8")
        self.events = []  # The names of the events seen so far, such as "RESET".
        self._receive()
        self("qmp_capabilities")

    def __call__(self, command, **arguments):
        self._stream.write(json.dumps({"execute": command, "arguments": arguments}) + "\n")
        self._stream.flush()
        while "event" in (message := self._receive()):
            self.events.append(message["event"])
        if "error" in message:
            raise QmpError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def _receive(self):
        line = self._stream.readline()
        if not line:
            raise QmpError("QEMU has gone")
        return json.loads(line)
