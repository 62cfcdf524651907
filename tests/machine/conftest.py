import re
import shutil

import pytest
from emulator.qemu import FIRMWARE
from harness.machine import Machine

RESULTS = FIRMWARE.parent / "machine-tests"


@pytest.fixture
def machine(request, tmp_path):
    """A new board that is not switched on yet.

    Its logs and its last screen stay behind in build/machine-tests/<name of the test>/.
    """
    results = RESULTS / re.sub(r"[^\w.-]+", "_", request.node.name)
    shutil.rmtree(results, ignore_errors=True)
    results.mkdir(parents=True)
    board = Machine(tmp_path, results)
    yield board
    board.power_off()
    shutil.rmtree(tmp_path)
