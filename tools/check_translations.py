#!/usr/bin/python3
"""Checks a folder of form translations against every form set that uses it, once, before any of
them is compiled. A translation whose English text none of them has stops the build with its file
and line: the text was changed in the form, and its translation would be lost without a word. The
texts that a language leaves in English are listed, a line for each language."""

import argparse
import sys
from pathlib import Path

import hii
from forms import source, strings
from forms.form_set import FormSet


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("stamp", type=Path, help="written when the check passes")
    parser.add_argument("sources", type=Path, nargs="+", help="of the form sets that use the folder")
    parser.add_argument("--root", type=Path, help="places are shown from here")
    arguments = parser.parse_args()
    try:
        statements = [source.read(path) for path in arguments.sources]
        texts = [text for each in statements for text in FormSet(each).strings.texts.values()]
        errors, notes = strings.check_translations(arguments.folder, texts, arguments.root)
    except (hii.SourceError, OSError) as error:
        sys.exit(str(error))
    for note in notes:
        print(note)
    if errors:
        sys.exit("\n".join(errors))
    arguments.stamp.parent.mkdir(parents=True, exist_ok=True)
    files = set().union(*map(source.files_of, statements))
    hii.write_if_changed(arguments.stamp.with_suffix(".d"),
                         source.dependency_text(arguments.stamp, files).encode())
    arguments.stamp.write_bytes(b"")


if __name__ == "__main__":
    main()
