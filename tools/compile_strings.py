#!/usr/bin/python3
"""Compiles a folder of string files into an HII package list and a header of the strings' names.

en-US.txt defines the strings, a line each:   5 Enabled "Enabled"
A file for each other language translates:   Enabled "Activé"
A string that reads the same in every language, such as a name, an abbreviation or a separator, is
marked in en-US.txt:                          8 LegacyFloppy "FDD" verbatim
A language may still translate it. Any other string that a language leaves out keeps its English
text there, and the build lists it.
"""

import argparse
import re
import sys
from pathlib import Path

import hii

ROOT = Path(__file__).resolve().parents[1]
DEFINITION = re.compile(rf"(0x[0-9A-Fa-f]+|\d+)\s+(\w+)\s+({hii.QUOTED})(\s+verbatim)?\s*(#.*)?")
TRANSLATION = re.compile(rf"(\w+)\s+({hii.QUOTED})\s*(#.*)?")


def read_definitions(path):
    """Returns the tokens by name, the texts by token and the names of the verbatim strings."""
    tokens, texts, verbatim = {}, {}, set()
    for where, line in hii.source_lines(path):
        match = DEFINITION.fullmatch(line)
        if not match:
            raise hii.SourceError(f'{where}: expected ID Name "text"')
        token, name = int(match[1], 0), match[2]
        if not 0 < token < 0xFFFF:
            raise hii.SourceError(f"{where}: id {token} is out of range")
        if token in texts:
            raise hii.SourceError(f"{where}: duplicate id {token}")
        if name in tokens:
            raise hii.SourceError(f"{where}: duplicate name {name}")
        tokens[name] = token
        texts[token] = hii.unquote(match[3], where)
        if match[4]:
            verbatim.add(name)
    return tokens, texts, verbatim


def read_translations(path, tokens, english):
    texts = {}
    for where, line in hii.source_lines(path):
        match = TRANSLATION.fullmatch(line)
        if not match:
            raise hii.SourceError(f'{where}: expected Name "text"')
        token = tokens.get(match[1])
        if token is None:
            raise hii.SourceError(f"{where}: there is no English string named {match[1]}")
        if token in texts:
            raise hii.SourceError(f"{where}: duplicate name {match[1]}")
        texts[token] = hii.unquote(match[2], where)
        hii.check_translation(english[token], texts[token], where)
    return texts


def compile_folder(folder):
    """Returns the tokens by name, a string package for each language that has a file, and for
    each of these languages the names of the strings that it lacks, in id order."""
    for path in folder.glob("*.txt"):
        if path.stem not in hii.LANGUAGES:
            raise hii.SourceError(f"{path}: the languages are {', '.join(hii.LANGUAGES)}")
    tokens, english, verbatim = read_definitions(folder / f"{hii.DEFAULT_LANGUAGE}.txt")
    packages = [hii.string_package(hii.DEFAULT_LANGUAGE, english)]
    lacking = {}
    for language in hii.LANGUAGES[1:]:
        path = folder / f"{language}.txt"
        if path.exists():
            translations = read_translations(path, tokens, english)
            packages.append(hii.string_package(language, english | translations))
            lacking[language] = [
                name
                for name, token in sorted(tokens.items(), key=lambda item: item[1])
                if token not in translations and name not in verbatim
            ]
    return tokens, packages, lacking


def shown_path(path):
    """The path from the repository's root, when it lies inside."""
    path = path.resolve()
    return path.relative_to(ROOT) if path.is_relative_to(ROOT) else path


def report_lacking(folder, lacking):
    for language, names in lacking.items():
        if names:
            count = f"{len(names)} string{'s' if len(names) > 1 else ''}"
            print(
                f"{shown_path(folder / f'{language}.txt')}: {count} without a translation, "
                f"shown in English: {', '.join(names)}",
                file=sys.stderr,
            )


def header_text(enum, tokens):
    rows = "".join(f"  {name} = {tokens[name]},\n" for name in sorted(tokens, key=tokens.get))
    return (
        "// Generated from the string files.\n#pragma once\n\n#include <cstdint>\n\n"
        f"enum class {enum} : uint16_t {{\n{rows}}};\n\n"
        f"constexpr uint16_t Token({enum} id) {{ return static_cast<uint16_t>(id); }}\n"
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--guid", required=True, help="of the package list")
    parser.add_argument("--package-list", type=Path, required=True)
    parser.add_argument("--header", type=Path, required=True)
    parser.add_argument("--enum", default="StringId")
    arguments = parser.parse_args()
    try:
        tokens, packages, lacking = compile_folder(arguments.folder)
    except hii.SourceError as error:
        sys.exit(str(error))
    report_lacking(arguments.folder, lacking)
    hii.write_if_changed(arguments.header, header_text(arguments.enum, tokens).encode())
    arguments.package_list.parent.mkdir(parents=True, exist_ok=True)
    arguments.package_list.write_bytes(hii.package_list(arguments.guid, packages))


if __name__ == "__main__":
    main()
