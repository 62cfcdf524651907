"""Runs the fuzz targets and the random input side by side. Logs and findings go to build/fuzzing."""

import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

RANDOM_INPUT = "random_input"
INPUTS_PER_SEED = 2500


def targets(root):
    return sorted(folder.name for folder in (root / "tests/fuzz/corpus").iterdir()) + [RANDOM_INPUT]


def reader_job(root, output, target, seconds):
    corpus = output / target
    corpus.mkdir(exist_ok=True)
    return target, {"FUZZ_TARGET": target}, [
        root / "build/fuzz/fuzzer", f"-max_total_time={seconds}", "-timeout=20",
        "-print_final_stats=1", f"-artifact_prefix={corpus}-", corpus,
        root / "tests/fuzz/corpus" / target]


def random_input_jobs(root, inputs):
    for seed, done in enumerate(range(0, inputs, INPUTS_PER_SEED), 1):
        settings = {"RANDOM_INPUT_SEED": str(seed),
                    "RANDOM_INPUT_COUNT": str(min(INPUTS_PER_SEED, inputs - done))}
        yield f"{RANDOM_INPUT}-{seed}", settings, [
            root / "build/host/frontend_tests", "--gtest_filter=*RandomInputTest.*"]


def run(root, chosen, seconds, inputs, processors):
    output = root / "build/fuzzing"
    output.mkdir(exist_ok=True)
    jobs = []
    for target in chosen:
        if target == RANDOM_INPUT:
            jobs += random_input_jobs(root, inputs)
        else:
            jobs.append(reader_job(root, output, target, seconds))

    def passes(job):
        name, settings, command = job
        log = output / f"{name}.log"
        with log.open("w") as file:
            failed = subprocess.run(command, env=os.environ | settings, stdout=file,
                                    stderr=subprocess.STDOUT).returncode != 0
        print(f"{name}: FAILED, see {log}" if failed else f"{name}: passed", flush=True)
        return not failed

    with ThreadPoolExecutor(processors) as pool:
        return all(list(pool.map(passes, jobs)))
