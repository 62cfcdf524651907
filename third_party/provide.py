#!/usr/bin/python3
"""Fetches and builds the third-party libraries into a cache outside the work tree.

Prints two lines: the folder of the unpacked sources and the folder of the built archives. Both are
named after a hash of what they were made from, so any number of checkouts can share one cache.
"""

import dataclasses
import fcntl
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


@dataclasses.dataclass(frozen=True)
class Source:
    folder: str
    package: str
    sha256: str  # Of the upstream tarball.
    subtree: str = ""  # Unpack only this part of the tarball, without Debian's patches.


SOURCES = (
    # Debian 12 has no Skia package, but its WebKit carries Skia m139.
    Source("skia", "webkit2gtk",
           "2b281abf8894ffc6172152e5660b75eeeedbe1cc43d6783d09dc79f7c865bb42",
           subtree="Source/ThirdParty/skia"),
    Source("freetype", "freetype",
           "7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1"),
    Source("libpng", "libpng1.6",
           "a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441"),
    Source("zlib", "zlib",
           "71feb7947e3c00ef125f83b79a4e529bde31171e5babe48b391f06758d1ab0a1"),
    Source("xz", "xz-utils",
           "5d9827aa1875b21c288f78864bb26d2650b436ea8d2cad364e4921eb6266a5a5"),
    Source("musl", "musl",
           "7d5b0b6062521e4627e099e4c9dc8248d32a30285e959b7eecaa780cf8cfd4a4"),
)
SUITE = "bookworm"


def cache_root():
    base = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
    return Path(base) / "zelm-setup"


def run(what, command, **options):
    """Runs a quiet step; its output is shown only when it fails."""
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            **options)
    if result.returncode != 0:
        sys.exit(f"{result.stdout}\nerror: could not {what}")


def private_apt(folder, kind="deb-src"):
    """Returns an apt-get command with package lists of its own, leaving the system's alone."""
    for part in ("parts", "lists/partial", "cache/archives/partial"):
        (folder / part).mkdir(parents=True)
    apt = Path("/etc/apt")
    for path in [apt / "sources.list", *(apt / "sources.list.d").glob("*")]:
        if path.suffix not in (".list", ".sources") or not path.exists():
            continue
        text = re.sub(r"(?m)^Types:.*$", f"Types: {kind}", path.read_text())
        if SUITE in text:
            (folder / "parts" / path.name).write_text(re.sub(r"(?m)^deb ", f"{kind} ", text))
    command = ["apt-get", "-o", f"Dir::Etc::SourceParts={folder}/parts",
               "-o", "Dir::Etc::SourceList=/dev/null", "-o", f"Dir::State::Lists={folder}/lists",
               "-o", f"Dir::Cache={folder}/cache", "-o", "Acquire::Retries=3"]
    run("read Debian's list of packages", [*command, "update"])
    return command


def fetch(source, apt, scratch, destination):
    print(f"Fetching {source.folder}", file=sys.stderr, flush=True)
    scratch.mkdir()
    run(f"download the source package {source.package}",
        [*apt, "source", "--download-only", f"{source.package}/{SUITE}"], cwd=scratch)
    tarball = next(path for path in scratch.glob("*.orig.tar.*") if path.suffix != ".asc")
    if hashlib.sha256(tarball.read_bytes()).hexdigest() != source.sha256:
        sys.exit(f"error: {tarball.name} does not have the SHA-256 recorded in {__file__}")
    if source.subtree:
        destination.mkdir()
        depth = len(Path(source.subtree).parts) + 1
        unpack = ["tar", "-xf", tarball, "-C", destination, f"--strip-components={depth}",
                  "--wildcards", f"*/{source.subtree}"]
    else:
        unpack = ["dpkg-source", "--no-check", "--no-copy", "-x", next(scratch.glob("*.dsc")),
                  destination]
    run(f"unpack {tarball.name}", unpack)


def provide_sources(cache):
    sources = cache / f"sources-{hashlib.sha256(repr(SOURCES).encode()).hexdigest()[:12]}"
    if sources.exists():
        return sources
    with tempfile.TemporaryDirectory(dir=cache) as name:
        scratch = Path(name)
        apt = private_apt(scratch / "apt")
        unpacked = scratch / "unpacked"
        unpacked.mkdir()
        for source in SOURCES:
            fetch(source, apt, scratch / source.folder, unpacked / source.folder)
        unpacked.rename(sources)
    return sources


def recipe_hash(sources):
    digest = hashlib.sha256(sources.name.encode())
    for path in sorted([*HERE.glob("recipes/**/*"), *HERE.glob("ports/**/*")]):
        if path.is_file():
            digest.update(path.name.encode() + path.read_bytes())
    return digest.hexdigest()[:12]


def build(cache, sources, libraries):
    print("Building the third-party libraries (once, a few minutes)", file=sys.stderr, flush=True)
    # One working folder for every version of the recipes: a small change rebuilds little.
    work = cache / "work"
    for folder in ("recipes", "ports"):
        shutil.rmtree(work / folder, ignore_errors=True)
        shutil.copytree(HERE / folder, work / folder, copy_function=shutil.copy)
    run("configure the third-party libraries",
        ["cmake", "-G", "Ninja", "-S", work / "recipes", "-B", work / "build",
         f"-DSOURCES={sources}"])
    if subprocess.run(["ninja", "-C", work / "build"], stdout=sys.stderr).returncode != 0:
        sys.exit("error: could not build the third-party libraries")
    staged = shutil.copytree(work / "build/lib", work / "staged", dirs_exist_ok=True)
    staged.rename(libraries)


def main():
    cache = cache_root()
    cache.mkdir(parents=True, exist_ok=True)
    with open(cache / "sources.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        sources = provide_sources(cache)
    libraries = cache / f"libraries-{recipe_hash(sources)}"
    if not libraries.exists():
        with open(cache / "build.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not libraries.exists():
                build(cache, sources, libraries)
    print(sources, libraries, sep="\n")


if __name__ == "__main__":
    main()
