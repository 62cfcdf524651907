"""The setup data model over the form sets of the machine's own drivers."""

import struct

from emulator import qemu
from harness.load_options import ucs2

FORM_SETS = {"OVMF Platform Configuration", "RAM Disk Configuration", "iSCSI Configuration",
             "IPv4 Network Configuration", "Secure Boot Configuration"}
# The driver of this question answers only to a store name that its form set does not declare.
RESOLUTION = "Change Preferred Resolution for Next Boot"
# This driver takes the values of its form only through its own button: a save succeeds and
# changes nothing.
POLICY = "Policy"
POLICY_BUTTON = "Save Changes and Exit"
SAVE = ""


def stepped(machine, prompt):
    match = machine.wait_for_log(rf'check: stepped "{prompt}" from option (\d+) of (\d+)')
    return int(match[1]), int(match[2])


def test_the_firmware_s_form_sets_are_parsed_and_saved(machine):
    machine.board.network = qemu.ISOLATED_NETWORK
    questions = [RESOLUTION, POLICY, SAVE, POLICY, POLICY_BUTTON]
    machine.boot_application("model_check", ucs2("\n".join(questions)))

    machine.wait_for_log("check: unchanged save Success")
    resolution, _ = stepped(machine, RESOLUTION)
    policy, policies = stepped(machine, POLICY)
    machine.wait_for_log('The driver of "IP6_CONFIG_IFR_NVDATA" keeps other values')
    machine.wait_for_log("check: save Success")
    assert stepped(machine, POLICY) == (policy, policies)
    machine.wait_for_log(f'check: pressed "{POLICY_BUTTON}": Success')
    machine.wait_for_log("check: changed save Success")
    machine.wait_for_log("check: done")

    shown = [line.split('"')[1] for line in machine.log.splitlines() if "check: form set" in line]
    assert FORM_SETS <= set(shown)
    count = machine.find_variable("DynamicPageCount")
    assert (count.data, count.attributes) == (struct.pack("<Q", len(shown)), 2)
    assert "does not hand out" not in machine.log

    machine.power_off()
    machine.power_on()
    assert stepped(machine, RESOLUTION)[0] == resolution + 1
    assert stepped(machine, POLICY)[0] == (policy + 1) % policies
