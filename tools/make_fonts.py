#!/usr/bin/python3
"""Cuts the fonts of setup from system fonts, as resources/fonts/recipes.toml says."""

import argparse
import io
import json
import re
import sys
import tomllib
from pathlib import Path

import hii

ESCAPED_CHARACTER = re.compile(r"\\u([0-9A-Fa-f]{4})")
FIRST_BEYOND_ASCII = 0xA0
# The byte order mark and the width markers of UEFI strings, which are not drawn.
INVISIBLE = {0xFEFF, 0xFFF0, 0xFFF1, 0xFFF2}
CONSOLE_FONT_GUID = "2F8B61D4-A90C-4E57-8D36-71C5B4E9A03F"
BITMAP_HEIGHT = 16
RECIPES = "resources/fonts/recipes.toml"


def list_characters(args):
    """Lists the characters beyond ASCII, and beside the list the first place that has each. An
    unchanged list keeps its time stamp, even when a place moves: only a new character cuts the
    fonts again."""
    places = {}
    for path in args.texts:
        for place, text in placed_texts(path):
            codes = {*map(ord, text),
                     *(int(digits, 16) for digits in ESCAPED_CHARACTER.findall(text))}
            for code in codes:
                places.setdefault(code, place)
    codes = [code for code in sorted(places.keys() - INVISIBLE) if code >= FIRST_BEYOND_ASCII]
    args.output.parent.mkdir(parents=True, exist_ok=True)
    places_path(args.output).write_text("".join(f"{code:X} {places[code]}\n" for code in codes))
    listing = "".join(f"{code:X}\n" for code in codes)
    if not args.output.exists() or args.output.read_text() != listing:
        args.output.write_text(listing)


def places_path(characters):
    return characters.with_suffix(".places")


def placed_texts(path):
    """The place and the text of each text in a file. A form set's texts file has a JSON list of
    the two a line; any other file is a text of its own, and a byte-order mark at its start is
    not one of its characters."""
    text = path.read_text(encoding="utf-8-sig")
    if path.suffix != ".texts":
        return [(path, text)]
    return [json.loads(line) for line in text.splitlines()]


def expand(ranges):
    for text in ranges:
        first, _, last = text.partition("-")
        yield from range(int(first, 16), int(last or first, 16) + 1)


def set_line_box(font, ascent, descent):
    em = font["head"].unitsPerEm
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent = os2.sTypoAscender = os2.usWinAscent = round(ascent * em)
    hhea.descent = os2.sTypoDescender = -round(descent * em)
    os2.usWinDescent = -hhea.descent
    hhea.lineGap = os2.sTypoLineGap = 0


def cut(recipes, name, in_use):
    """Returns the font file and the characters that it has."""
    # Imported here because it is slow, and listing the characters runs in most builds.
    from fontTools import subset, ttLib

    recipe = recipes["fonts"][name]
    wanted = set(expand(recipe["ranges"])) | (in_use if recipe.get("characters_in_use") else set())
    font = ttLib.TTFont(recipe["source"], fontNumber=0, recalcTimestamp=False)
    # Text is drawn a character at a time, without shaping. The names hold the licence.
    options = subset.Options(notdef_outline=True, recalc_bounds=True, name_IDs=["*"])
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "FFTM", "vhea", "vmtx"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    set_line_box(font, recipes["ascent"], recipes["descent"])
    data = io.BytesIO()
    font.save(data)
    return data.getvalue(), set(font.getBestCmap())


def read_characters(path):
    """The characters in use, each with the first place that has it."""
    listing = places_path(path).read_text(encoding="utf-8")
    places = {int(code, 16): place for code, _, place in
              (line.partition(" ") for line in listing.splitlines())}
    return {int(code, 16): places.get(int(code, 16), RECIPES) for code in path.read_text().split()}


def require_glyphs(missing, places):
    if missing:
        sys.exit("\n".join(
            f"{places.get(code, RECIPES)}: no font has U+{code:04X} {chr(code)}; use another "
            f"character, or cut it from a font that has it ({RECIPES})" for code in sorted(missing)))


def make_setup_fonts(args):
    recipes = tomllib.loads(args.recipes.read_text())
    in_use = read_characters(args.characters)
    fonts = {path: cut(recipes, path.stem, in_use.keys()) for path in args.outputs}
    require_glyphs(in_use.keys() - set().union(*(characters for _, characters in fonts.values())),
                   in_use)
    for path, (data, _) in fonts.items():
        path.write_bytes(data)


def make_built_in_font(args):
    data, _ = cut(tomllib.loads(args.recipes.read_text()), "built_in", set())
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(
        '#include "gfx/files/built_in_font.h"\n\n'
        "std::span<const uint8_t> BuiltInFont() {\n"
        f"  static const uint8_t kBytes[] = {{{','.join(map(str, data))}}};\n"
        "  return kBytes;\n}\n")


def console_cells(bitmap, rows_above):
    """Splits a bitmap that is 8 or 16 pixels wide into the console's cells."""
    count = len(bitmap) // BITMAP_HEIGHT
    return [bytes(rows_above) + bitmap[cell::count] for cell in range(count)]


def make_console_font(args):
    recipe = tomllib.loads(args.recipes.read_text())["console"]
    in_use = read_characters(args.characters)
    wanted = set(expand(recipe["ranges"])) | in_use.keys()
    lines = (line.split(":") for line in Path(recipe["source"]).read_text().split())
    glyphs = {int(code, 16): console_cells(bytes.fromhex(bitmap), recipe["rows_above"])
              for code, bitmap in lines if int(code, 16) in wanted}
    require_glyphs(wanted - glyphs.keys(), in_use)
    args.output.write_bytes(hii.package_list(CONSOLE_FONT_GUID, [hii.simple_font_package(glyphs)]))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(required=True)

    def add_command(name, run, *paths, many=None):
        command = commands.add_parser(name)
        command.set_defaults(run=run)
        for path in paths:
            command.add_argument(path, type=Path)
        if many:
            command.add_argument(many, type=Path, nargs="+")

    add_command("characters", list_characters, "output", many="texts")
    add_command("setup-fonts", make_setup_fonts, "recipes", "characters", many="outputs")
    add_command("built-in", make_built_in_font, "recipes", "output")
    add_command("console", make_console_font, "recipes", "characters", "output")
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
