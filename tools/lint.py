"""`./dev lint`: formatting, the direction of includes, and clang-tidy."""

import concurrent.futures
import json
import re
import subprocess
from pathlib import Path

# What each folder may include directly; it may also include whatever those may.
USES = {
    "platform": [],
    "engine": ["platform", "resources"],
    "textui": ["engine"],
    "gfx": ["platform"],
    "widgets": ["gfx", "resources"],
    "net": ["platform"],
    "frontend": ["widgets", "textui", "net"],
    "driver": ["frontend"],
    "board": ["platform"],
    "resources": ["platform"],
}

# Inside a folder, what each sub-folder may include directly, lowest first; "." stands for the files
# directly in the folder. Layers that list only those below them cannot include each other.
LAYERS = {
    "engine": {
        "ifr": [],
        "base": ["ifr"],
        "strings": ["base"],
        "model": ["strings"],
        "post": ["model"],
        "security": ["post"],
        "health": ["security"],
        "boot": ["health"],
        "values": ["boot"],
        "entry": ["values"],
        "startup": ["entry"],
    },
    "frontend": {
        "session": [],
        "board": ["session"],
        "items": ["board"],
        "dialogs": ["items"],
        "toolbar": ["dialogs"],
        "forms": ["toolbar"],
        "launcher": ["forms"],
        "review": ["forms"],
        "update": ["forms"],
        "files": ["update"],
        "online": ["update"],
        "advanced": ["launcher", "review", "files", "online"],
        "favorites": ["launcher", "review", "files", "online"],
        "search": ["launcher", "review", "files", "online"],
        "iko": ["launcher", "review", "files", "online"],
        "fans": ["launcher", "review", "files", "online"],
        "flash": ["launcher", "review", "files", "online"],
        "profiles": ["launcher", "review", "files", "online"],
        "setup": ["advanced", "favorites", "search", "iko", "fans", "flash", "profiles"],
    },
    "gfx": {
        "canvas": [],
        "files": ["canvas"],
        "images": ["files"],
        "view": ["images"],
        "time": ["view"],
        "text": ["time"],
        "overlays": ["text"],
        "screen": ["overlays"],
        "render": ["screen"],
        "input": ["render"],
        "gestures": ["input"],
        "control": ["gestures"],
        "runtime": ["control"],
    },
    "textui": {
        "objects": [],
        "popups": ["objects"],
        "services": ["popups"],
        "controls": ["services"],
        "application": ["controls"],
        ".": ["application"],
    },
    "widgets": {
        ".": [],
        "values": ["."],
        "layouts": ["values"],
        "containers": ["layouts"],
        "controls": ["containers"],
    },
    "net": {
        ".": [],
        "pppoe": ["."],
        "access": ["pppoe"],
    },
}


def reachable(folder, uses=USES):
    return {folder}.union(*(reachable(used, uses) for used in uses[folder]))


def layer_of(path):
    """The sub-folder of a path below its top folder, "." for a file directly in it."""
    parts = Path(path).parts
    return parts[1] if len(parts) > 2 else "."


def layer_name(folder, layer):
    return f"{folder}/" if layer == "." else f"{folder}/{layer}/"


def git_files(root, *arguments):
    listing = subprocess.run(["git", *arguments, "--", "*.cpp", "*.h"], cwd=root, check=True,
                             stdout=subprocess.PIPE, text=True).stdout
    return {name for name in listing.splitlines() if (root / name).exists()}


def source_files(root, changed_only):
    if changed_only:
        return sorted(git_files(root, "diff", "--name-only", "--merge-base", "main")
                      | git_files(root, "ls-files", "--others", "--exclude-standard"))
    return sorted(str(path.relative_to(root)) for folder in [*USES, "tests", "third_party"]
                  for path in (root / folder).rglob("*") if path.suffix in (".cpp", ".h"))


def check_format(root, files):
    command = ["clang-format-19", "--dry-run", "--Werror", *files]
    return not files or subprocess.run(command, cwd=root).returncode == 0


def check_includes(root, files):
    clean = True
    for name in files:
        folder = Path(name).parts[0]
        if folder not in USES:
            continue
        forbidden = {*USES, "tests"} - reachable(folder)
        layers = LAYERS.get(folder)
        layer = layer_of(name)
        if layers is not None and layer not in layers:
            print(f"{name}: error: {layer_name(folder, layer)} has no place in the layers of {folder}/")
            clean = False
            continue
        for path in re.findall(r'(?m)^#include "([\w/.]+)"', (root / name).read_text()):
            used = path.split("/")[0]
            if used in forbidden:
                print(f"{name}: error: {folder}/ may not include from {used}/")
                clean = False
            elif (layers is not None and used == folder
                  and layer_of(path) not in reachable(layer, layers)):
                print(f"{name}: error: {layer_name(folder, layer)} may not include from "
                      f"{layer_name(folder, layer_of(path))}")
                clean = False
    return clean


def check_tidy(root, files, jobs):
    """Checks what goes into firmware. The tests have the compiler's warnings and sanitizers."""
    build = root / "build/firmware"
    compiled = {Path(entry["file"]).resolve()
                for entry in json.loads((build / "compile_commands.json").read_text())}

    def tidy(name):
        return subprocess.run(["clang-tidy-19", "--quiet", "-p", build, name], cwd=root,
                              capture_output=True, text=True)

    units = [name for name in files if root / name in compiled]
    print(f"clang-tidy: checking {len(units)} files", flush=True)
    clean = True
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for result in pool.map(tidy, units):
            if result.returncode != 0:
                print(result.stdout or result.stderr, flush=True)
                clean = False
    return clean


def run(root, changed_only, jobs):
    files = source_files(root, changed_only)
    clean = all([check_format(root, files), check_includes(root, files),
                 check_tidy(root, files, jobs)])
    print(f"lint: {len(files)} files, {'clean' if clean else 'FAILED'}", flush=True)
    return clean
