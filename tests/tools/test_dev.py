"""`./dev`'s own choices on the way to the tools that it runs."""

import dev
import pytest


@pytest.mark.parametrize("arguments, expected", [
    ([], ["-n6"]),
    (["tests/machine/test_boot_flow.py", "-k", "logo"],
     ["-n6", "tests/machine/test_boot_flow.py", "-k", "logo"]),
    (["-n", "3", "-k", "logo"], ["-n", "3", "-k", "logo"]),
    (["-n3"], ["-n3"]),
    (["--numprocesses=2"], ["--numprocesses=2"]),
    (["-k", "not -nothing"], ["-n6", "-k", "not -nothing"]),
])
def test_machine_tests_keep_their_workers_unless_told_otherwise(arguments, expected):
    assert dev.machine_test_arguments(arguments, 6) == expected
