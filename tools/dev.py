"""Builds, runs, tests and checks the setup utility. Missing packages are installed first."""

import argparse
import os
import re
import subprocess
import sys
from pathlib import Path

import fuzz
import lint
from emulator import run as emulator

ROOT = Path(__file__).resolve().parents[1]
PROCESSORS = len(os.sched_getaffinity(0))


def succeeds(*command):
    return subprocess.run(command, cwd=ROOT).returncode == 0


def build(preset, *targets):
    folder = ROOT / "build" / preset
    if not (folder / "build.ninja").exists() and not succeeds("cmake", "--preset", preset):
        sys.exit(f"error: could not configure the {preset} build")
    if not succeeds("cmake", "--build", folder, *(["--target", *targets] if targets else [])):
        sys.exit(f"error: the {preset} build failed")


def build_command(_, targets):
    build("firmware", *targets)


def run_command(args, qemu_arguments):
    build("firmware")
    emulator.run(args, qemu_arguments)


def run_lint(changed_only=False):
    build("firmware")
    return lint.run(ROOT, changed_only, PROCESSORS)


def lint_command(args, _):
    sys.exit(0 if run_lint(args.changed) else 1)


def run_host_tests(arguments):
    build("host")
    return succeeds("ctest", "--test-dir", "build/host", "--output-on-failure",
                    f"-j{PROCESSORS}", *arguments)


def machine_test_arguments(arguments, workers):
    """pytest's arguments: the given ones, and the default number of workers unless they set it."""
    sets_workers = re.compile(r"-n|-n\d+|-nauto|-nlogical|--numprocesses(=.*)?")
    if any(sets_workers.fullmatch(word) for word in arguments):
        return arguments
    return [f"-n{workers}", *arguments]


def run_machine_tests(arguments):
    build("firmware")
    # A machine keeps one processor busy, and reading its screen takes part of another.
    workers = max(1, PROCESSORS * 3 // 4)
    return succeeds(sys.executable, "-m", "pytest", *machine_test_arguments(arguments, workers))


def test_command(args, arguments):
    stages = {
        "lint": run_lint,
        "host": lambda: run_host_tests(arguments),
        "machine": lambda: run_machine_tests(arguments),
    }
    failed = [name for name, stage in stages.items() if args.stage in (None, name) and not stage()]
    if failed:
        sys.exit(f"error: failed: {', '.join(failed)}")


def fuzz_command(args, _):
    targets = [args.target] if args.target else fuzz.targets(ROOT)
    if fuzz.RANDOM_INPUT in targets:
        build("host", "frontend_tests")
    if targets != [fuzz.RANDOM_INPUT]:
        build("fuzz", "fuzzer")
    sys.exit(0 if fuzz.run(ROOT, targets, args.seconds, args.inputs, PROCESSORS) else 1)


def run_with_harness(script):
    build("firmware")
    folders = os.pathsep.join(str(ROOT / folder) for folder in ("tools", "tests/machine"))
    os.execve(sys.executable, [sys.executable, ROOT / script],
              {**os.environ, "PYTHONPATH": folders})


def parse_arguments(words):
    parser = argparse.ArgumentParser(prog="./dev", description=__doc__)
    commands = parser.add_subparsers(required=True, metavar="COMMAND")

    def command(name, function, text, rest=None):
        subparser = commands.add_parser(name, help=text, description=text,
                                        epilog=rest and f"Arguments after -- {rest}.")
        subparser.set_defaults(function=function)
        return subparser

    run = command("run", run_command, "build the firmware and start the emulated machine",
                  "go to QEMU")
    emulator.add_arguments(run)
    test = command("test", test_command, "lint, then run the host tests and the machine tests",
                   "go to the chosen stage's runner, ctest or pytest")
    test.add_argument("stage", nargs="?", choices=["host", "machine"], help="run only these")
    command("build", build_command, "build setup.efi, setup.fv and board.rom in build/firmware",
            "name the targets")
    command("bench", lambda *_: run_with_harness("tests/bench/bench.py"),
            "measure speed, memory and size in the emulated machine")
    command("screenshots", lambda *_: run_with_harness("tests/machine/screenshots.py"),
            "take the README's pictures in the emulated machine")
    check = command("lint", lint_command,
                    "check formatting, include direction, seams and clang-tidy")
    check.add_argument("--changed", action="store_true", help="only files that differ from main")
    fuzzing = command("fuzz", fuzz_command, "fuzz the readers, and give setup random input")
    fuzzing.add_argument("target", nargs="?", choices=fuzz.targets(ROOT), help="run only this")
    fuzzing.add_argument("--seconds", type=int, default=600, help="for each reader target")
    fuzzing.add_argument("--inputs", type=int, default=100_000, help="keys, clicks and drags")
    return parser.parse_args(words)


def main():
    words = sys.argv[1:]
    split = words.index("--") if "--" in words else len(words)
    args = parse_arguments(words[:split])
    try:
        args.function(args, words[split + 1:])
    except KeyboardInterrupt:
        sys.exit(130)


if __name__ == "__main__":
    main()
