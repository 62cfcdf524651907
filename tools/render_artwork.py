#!/usr/bin/python3
"""Renders the SVG artwork of a folder into an image set and firmware files.

board/artwork/README.md describes the sources. The outputs are images.bin (see
board/images/image_set.h), files/GUID.png for each firmware file, and files.bin, their GUIDs.
"""

import argparse
import hashlib
import io
import re
import shlex
import struct
import subprocess
import sys
import uuid
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

ICONS = Path("/usr/share/bootstrap-icons/svg")
MANIFEST = "pictures.txt"
NAME = r"[0-9A-Fa-f]{8}(?:-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}|\d+"
NAMED_FILE = re.compile(rf"({NAME})[-_].*\.svg")
SIZE = re.compile(r"(\d+)x(\d+)")
PARAMETER = re.compile(r"\$\{(\w+)(?::([^}]*))?\}")
INDEX_ENTRY = struct.Struct("<III")


class SourceError(Exception):
    pass


@dataclass
class Picture:
    name: int | uuid.UUID
    where: str
    svg: str
    size: tuple[int, int] | None = None


def parse_name(text, where):
    if not re.fullmatch(NAME, text) or (text.isdigit() and not 0 < int(text) <= 0xFFFF):
        raise SourceError(f"{where}: {text} is neither an image id nor a GUID")
    return int(text) if text.isdigit() else uuid.UUID(text)


def read_source(path, where):
    if not path.is_file():
        raise SourceError(f"{where}: there is no {path.name}")
    return path.read_text(encoding="utf-8")


def icon_svg(icon, size, parameters, where):
    """The icon in the middle of a picture of that size."""
    width, height = size or (16, 16)
    side = float(parameters.get("icon_size", min(width, height)))
    shapes = re.sub(r"</?svg[^>]*>", "", read_source(ICONS / f"{icon}.svg", where))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            f'<rect width="{width}" height="{height}" rx="${{radius:0}}" fill="${{background:none}}"/>'
            f'<g transform="rotate(${{rotate:0}} {width / 2} {height / 2})">'
            f'<svg x="{(width - side) // 2}" y="{(height - side) // 2}" width="{side}" height="{side}" '
            f'viewBox="0 0 16 16" fill="currentColor" opacity="${{opacity:1}}">{shapes}</svg></g></svg>')


def fill_in(svg, parameters, where):
    def value(match):
        found = parameters.get(match[1], match[2])
        if found is None:
            raise SourceError(f"{where}: the picture needs {match[1]}=")
        return found

    svg = PARAMETER.sub(value, svg)
    svg = re.sub(r"<icon\s+name=\"([\w-]+)\"([^>]*)/>", lambda match: re.sub(
        r"<svg[^>]*>", f'<svg viewBox="0 0 16 16" {match[2]}>',
        read_source(ICONS / f"{match[1]}.svg", where), count=1), svg)
    return svg.replace("currentColor", parameters.get("color", "white"))


def parse_line(line, folder, where):
    words = shlex.split(line)
    if len(words) < 2:
        raise SourceError(f"{where}: expected NAME SOURCE [WIDTHxHEIGHT] [key=value ...]")
    name, source, *options = words
    size, parameters = None, {}
    if options and (match := SIZE.fullmatch(options[0])):
        size = int(match[1]), int(match[2])
        parameters = {"width": match[1], "height": match[2]}
        options.pop(0)
    for option in options:
        key, separator, value = option.partition("=")
        if not separator:
            raise SourceError(f"{where}: expected key=value, not {option}")
        parameters[key] = value
    if source.startswith("icon:"):
        svg = icon_svg(source.removeprefix("icon:"), size, parameters, where)
    else:
        svg = read_source(folder / source, where)
    return Picture(parse_name(name, where), where, fill_in(svg, parameters, where), size)


def read_pictures(root):
    for path in sorted(root.rglob("*")):
        if match := NAMED_FILE.fullmatch(path.name):
            where = str(path)
            yield Picture(parse_name(match[1], where), where, fill_in(read_source(path, where), {}, where))
        elif path.name == MANIFEST:
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                if line.strip() and not line.lstrip().startswith("#"):
                    yield parse_line(line, path.parent, f"{path}:{number}")


def by_name(pictures):
    named = {}
    for picture in pictures:
        if picture.name in named:
            raise SourceError(f"{picture.where}: {picture.name} is also at {named[picture.name].where}")
        named[picture.name] = picture
    return named


def compact(png):
    """Drops what the picture does not need: every byte less is decoded sooner in setup."""
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    if image.getextrema()[3][0] == 255:
        image = image.convert("RGB")
        if image.getcolors(256):
            indexed = image.quantize(256, dither=Image.Dither.NONE)
            if indexed.convert("RGB").tobytes() == image.tobytes():
                image = indexed
    data = io.BytesIO()
    image.save(data, "PNG")
    return data.getvalue()


def render(picture, cache):
    options = [f"--width={picture.size[0]}", f"--height={picture.size[1]}"] if picture.size else []
    cached = cache / hashlib.sha256(repr((picture.svg, options)).encode()).hexdigest()
    if cached.exists():
        return cached.read_bytes()
    result = subprocess.run(["rsvg-convert", *options], input=picture.svg.encode(), capture_output=True)
    if result.returncode != 0:
        raise SourceError(f"{picture.where}: {result.stderr.decode().strip()}")
    png = compact(result.stdout)
    # Two pictures may be alike, and rendered at the same time.
    partial = cached.with_suffix(f".{picture.name}")
    partial.write_bytes(png)
    partial.replace(cached)
    return png


def image_set(images):
    offset = 4 + INDEX_ENTRY.size * len(images)
    index = struct.pack("<I", len(images))
    for image_id, png in images.items():
        index += INDEX_ENTRY.pack(image_id, offset, len(png))
        offset += len(png)
    return index + b"".join(images.values())


def write_outputs(pictures, folder):
    for name in ("cache", "files", "images"):
        (folder / name).mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor() as pool:
        rendered = dict(zip(pictures, pool.map(lambda p: render(p, folder / "cache"), pictures.values())))
    images = {name: png for name, png in rendered.items() if isinstance(name, int)}
    files = [name for name in rendered if name not in images]
    for name, png in rendered.items():
        (folder / ("images" if name in images else "files") / f"{str(name).upper()}.png").write_bytes(png)
    (folder / "files.bin").write_bytes(b"".join(name.bytes_le for name in files))
    (folder / "images.bin").write_bytes(image_set(images))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", type=Path)
    parser.add_argument("output", type=Path, nargs="?",
                        help="without it, the GUIDs of the firmware files are printed")
    args = parser.parse_args()
    try:
        pictures = by_name(read_pictures(args.sources))
        if args.output:
            write_outputs(pictures, args.output)
        else:
            print(";".join(str(name).upper() for name in pictures if isinstance(name, uuid.UUID)))
    except SourceError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
