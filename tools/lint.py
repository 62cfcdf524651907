"""`./dev lint`: formatting, the direction of includes, the seams, and clang-tidy."""

import concurrent.futures
import json
import os
import re
import subprocess
from pathlib import Path

# What each folder may include directly; it may also include whatever those may. "forms" holds the
# headers that the board's form sets generate; the engine reads the board's bytes through its own.
USES = {
    "platform": [],
    "engine": ["platform", "resources"],
    "textui": ["engine"],
    "gfx": ["platform"],
    "widgets": ["gfx", "resources"],
    "net": ["platform"],
    "frontend": ["widgets", "textui", "net", "forms"],
    "driver": ["frontend"],
    "board": ["platform", "forms"],
    "resources": ["platform"],
    "forms": [],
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
        "run": [],
        "canvas": ["run"],
        "files": ["canvas"],
        "images": ["files"],
        "view": ["images"],
        "render": ["view"],
        "time": ["render"],
        "text": ["time"],
        "overlays": ["text"],
        "screen": ["overlays"],
        "input": ["screen"],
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


# The headers through which a call goes up: each declares in a lower layer what the layers named
# here define, and opens with "// Seam: defined by ...". A call up the layers that no seam
# listed here declares fails lint, and so does a seam that no call goes through.
SEAMS = {
    "engine/base/defaults.h": ["engine/values"],
    "engine/base/engine_entry.h": ["engine/startup"],
    "engine/base/post_protocol.h": ["engine/entry"],
    "engine/base/setup_front_end.h": ["frontend/setup"],
    "engine/base/storage.h": ["engine/values"],
    "engine/base/value_cache.h": ["engine/values"],
    "engine/post/display_services.h": ["textui", "textui/services"],
    "engine/post/post_keys.h": ["engine/entry"],
    "engine/post/post_screen.h": ["engine/entry"],
    "frontend/board/board_identity.h": ["driver"],
    "frontend/forms/mode_pages.h": ["frontend/advanced", "frontend/favorites", "frontend/iko"],
    "frontend/forms/toolbar_buttons.h": ["frontend/setup"],
    "frontend/items/item_actions.h": ["frontend/dialogs", "frontend/forms", "frontend/launcher"],
    "frontend/items/row_layout.h": ["frontend/forms"],
    "frontend/session/confirmed_actions.h": ["frontend/setup"],
    "frontend/session/enter_setup.h": ["frontend/setup"],
    "frontend/session/form_exits.h": ["frontend/setup"],
    "frontend/session/hot_keys.h": ["frontend/setup"],
    "frontend/session/setup_services.h": ["frontend/setup"],
    "frontend/update/flash_screen.h": ["frontend/flash"],
    "platform/runtime/image_main.h": ["driver"],
    "textui/controls/control_lookup.h": ["textui/application"],
    "widgets/front_end_services.h": ["frontend/setup"],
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


def seam_line(definers):
    listed = definers[0] if len(definers) == 1 else f"{', '.join(definers[:-1])} and {definers[-1]}"
    return f"// Seam: defined by {listed}."


def place(path):
    """The folder and the layer of a source, "." for a file directly in its folder."""
    return Path(path).parts[0], layer_of(path)


def layer_label(path):
    folder, layer = place(path)
    return folder if layer == "." or folder not in LAYERS else f"{folder}/{layer}"


def is_upward(user, definer):
    (user_folder, user_layer), (folder, layer) = place(user), place(definer)
    if folder not in reachable(user_folder):
        return True
    layers = LAYERS.get(folder)
    return folder == user_folder and layers is not None and layer not in reachable(user_layer,
                                                                                    layers)


def declaration_patterns(symbol):
    """What a header says where it declares a symbol, from its demangled name: the name, and the
    class or namespace that holds it."""
    if symbol.startswith("vtable for "):
        symbol = f"{symbol.removeprefix('vtable for ')}::vtable"
    name = re.sub(r"\[abi:\w+\]", "", symbol.split("(")[0])
    while "<" in name:
        name = re.sub(r"<[^<>]*>", "", name)
    *scopes, last = [part.split()[-1] for part in name.split("::")]
    if scopes and (last in ("vtable", scopes[-1], f"~{scopes[-1]}") or last.startswith("operator")):
        return [rf"\b(class|struct) {re.escape(scopes[-1])}\b[^;{{]*\{{"]
    word = rf"\b{re.escape(last)}\s*\(" if "(" in symbol else rf"\b{re.escape(last)}\b"
    return [word, *(rf"\b{re.escape(scope)}\b" for scope in scopes[-1:])]


# Comments and literals, which may name a function without declaring it.
NOT_CODE = re.compile(r'"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*.*?\*/', re.S)


def code_of(text):
    """A source without its comments and string literals."""
    return NOT_CODE.sub(" ", text)


def check_seams(root, defined, used, included):
    """`defined` and `used` map each source to its symbols, `included` to the headers it reads."""
    definers = {}
    for source, symbols in defined.items():
        for symbol in symbols:
            definers.setdefault(symbol, set()).add(source)
    clean = True
    carried = set()
    texts = {}

    def text(header):
        if header not in texts:
            texts[header] = code_of((root / header).read_text())
        return texts[header]

    for user, symbols in sorted(used.items()):
        for symbol in sorted(symbols):
            for definer in sorted(definers.get(symbol, ())):
                if not is_upward(user, definer):
                    continue
                patterns = declaration_patterns(symbol)
                headers = [header for header in sorted(included.get(user, set())
                                                       & included.get(definer, set()))
                           if all(re.search(pattern, text(header)) for pattern in patterns)]
                seams = [header for header in headers
                         if layer_label(definer) in SEAMS.get(header, ())]
                carried.update(seams)
                if not seams:
                    print(f"{user}: error: calls {symbol}, which {definer} defines, up the "
                          f"layers; declare it in a seam listed in SEAMS of tools/lint.py"
                          f" (declared in {', '.join(headers) or 'no header of both'})")
                    clean = False
    for header, listed in sorted(SEAMS.items()):
        path = root / header
        first = path.read_text().split("\n", 1)[0] if path.exists() else None
        if first != seam_line(listed):
            print(f"{header}: error: a seam opens with \"{seam_line(listed)}\"")
            clean = False
        elif header not in carried:
            print(f"{header}: error: no call goes up the layers through this seam; drop it "
                  f"from SEAMS of tools/lint.py")
            clean = False
    return clean


def firmware_tables(root):
    """What each source of the driver defines and uses, and the headers it reads, from the build."""
    build = root / "build/firmware"
    prefix = f"{root.resolve()}/"

    def relative(path, folder=build):
        path = os.path.normpath(os.path.join(folder, path))
        return path.removeprefix(prefix) if path.startswith(prefix) else None

    objects = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        source = relative(entry["file"])
        output = re.search(r" -o (\S+)", entry["command"])
        if source and source.split("/")[0] in set(USES) - {"board"} and output:
            objects[relative(output[1], entry["directory"])] = source
    listing = subprocess.run(["llvm-nm-19", "--demangle", *(root / name for name in objects)],
                             check=True, stdout=subprocess.PIPE, text=True).stdout
    defined, used, source = {}, {}, None
    for line in listing.splitlines():
        if line.endswith(":") and relative(line[:-1]) in objects:
            source = objects[relative(line[:-1])]
            defined[source], used[source] = set(), set()
        elif source and len(line) > 19:
            # An address of sixteen digits or blanks, the kind of symbol, its demangled name.
            kind, symbol = line[17], line[19:]
            if kind == "U":
                used[source].add(symbol)
            elif kind in "TDBRV":
                defined[source].add(symbol)
    deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    included, source = {}, None
    for line in deps.splitlines():
        if line and not line.startswith(" "):
            source = objects.get(relative(line.split(":")[0]))
            included.setdefault(source, set())
        elif source and (header := relative(line.strip())) and header.endswith(".h"):
            included[source].add(header)
    return defined, used, included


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
                 check_seams(root, *firmware_tables(root)), check_tidy(root, files, jobs)])
    print(f"lint: {len(files)} files, {'clean' if clean else 'FAILED'}", flush=True)
    return clean
