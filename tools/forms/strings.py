"""Gives the texts of a form set their tokens and their translations."""

import json
import os
import re
from pathlib import Path

import hii

FIRST_FREE_TOKEN = 3000  # Lower tokens are given by hand, since setup knows some by number.
TRANSLATION = re.compile(rf"({hii.QUOTED})\s+({hii.QUOTED})\s*(#.*)?")
# Numbers, units and names such as "RAID" or "DDR4-3200MHz" read alike in every language.
WORDS = re.compile(r"[a-z]{2}")
MISSING_SHOWN = 3


class Strings:
    def __init__(self):
        self.texts = {hii.LANGUAGE_NAME_TOKEN: "English"}
        self.names = {}
        self._shared = {}
        self._next = FIRST_FREE_TOKEN

    def shared(self, text):
        """The one token of all equal texts."""
        if text not in self._shared:
            self._shared[text] = self._new(text)
        return self._shared[text]

    def named(self, statement, name, text):
        """A token of its own, for a text that the driver reads or replaces at run time."""
        if name in self.names:
            raise statement.error(f"there is already a string named {name}")
        self.names[name] = self._new(text)
        return self.names[name]

    def pinned(self, statement, token, text):
        if token in self.texts or not 0 < token < FIRST_FREE_TOKEN:
            raise statement.error(f"token {token} is taken, or not below {FIRST_FREE_TOKEN}")
        self.texts[token] = text
        return token

    def _new(self, text):
        self.texts[self._next] = text
        self._next += 1
        return self._next - 1

    def packages(self, folder):
        """English, and each language that has a file of "English" "translated" lines."""
        packages = [hii.string_package(hii.DEFAULT_LANGUAGE, self.texts)]
        for language, texts in self.translated(folder).items():
            packages.append(hii.string_package(language, texts))
        return packages

    def every_text(self, folder, statements):
        """Every text in every language, which the fonts must be able to draw, each with the file
        and line that holds it: a JSON list of place and text a line. Places are shown from the
        working folder."""
        placed = list(source_texts(statements))
        written = {character for _, text in placed for character in text}
        # The texts that the compiler makes itself are placed at the form set's first line.
        placed += [(placed_at(statements[0].where), text) for text in self.texts.values()
                   if set(text) - written]
        english = set(self.texts.values())
        for language in self.translated(folder):
            placed += [(where, translated) for where, text, translated
                       in translation_lines(folder / f"{language}.txt", Path.cwd())
                       if text in english]
        return "".join(json.dumps(each, ensure_ascii=False) + "\n" for each in placed)

    def translated(self, folder):
        """The texts by token of each language that has a file, in English where it has none."""
        languages = {}
        for language in hii.LANGUAGES[1:]:
            if folder and (folder / f"{language}.txt").exists():
                translations = read_translations(folder / f"{language}.txt")
                texts = {token: translations.get(text, text) for token, text in self.texts.items()}
                languages[language] = texts
        return languages


def read_translations(path):
    return {english: translated for _, english, translated in translation_lines(path)}


def translation_lines(path, root=None):
    """The place, the English and the translated text of each line. The place is counted from
    `root` when the file lies below it."""
    lines, places = [], {}
    for where, line in hii.source_lines(path, shown_path(path, root)):
        match = TRANSLATION.fullmatch(line)
        if not match:
            raise hii.SourceError(f'{where}: expected "English" "translated"')
        english, translated = hii.unquote(match[1], where), hii.unquote(match[2], where)
        hii.check_translation(english, translated, where)
        # An empty translation would leave the question without a prompt in that language; of two
        # lines for one text, the last would win without a word.
        if english and not translated:
            raise hii.SourceError(f'{where}: the translation of "{english}" is empty: translate '
                                  f"it, or remove the line to show it in English")
        if english in places:
            raise hii.SourceError(f'{where}: "{english}" is translated already at '
                                  f"{places[english]}: keep one of the two lines")
        places[english] = where
        lines.append((where, english, translated))
    return lines


def source_texts(statements):
    """The place and the text of each text in the statements and the statements below them."""
    for statement in statements:
        yield from ((placed_at(statement.where), text) for text in statement.texts)
        yield from source_texts(statement.children)


def placed_at(where):
    path, _, line = where.rpartition(":")
    return f"{shown_path(path, Path.cwd())}:{line}"


def shown_path(path, root=None):
    path = Path(os.path.normpath(os.path.abspath(path)))
    if root and path.is_relative_to(Path(root).resolve()):
        return path.relative_to(Path(root).resolve())
    return path


def check_translations(folder, texts, root=None):
    """Checks a folder of translations against the texts, in order, of the form sets that use it.
    Returns the errors, a line each, and a line for each language that leaves texts in English."""
    errors, notes = [], []
    for path in sorted(Path(folder).glob("*.txt")):
        if path.stem not in hii.LANGUAGES[1:]:
            errors.append(f"{shown_path(path, root)}: the languages are "
                          f"{', '.join(hii.LANGUAGES[1:])}")
    for language in hii.LANGUAGES[1:]:
        path = Path(folder) / f"{language}.txt"
        if not path.exists():
            continue
        lines = translation_lines(path, root)
        errors += [f'{where}: no form set that uses this file has the text "{english}": '
                   f"translate the text as it is now, or remove the line"
                   for where, english, _ in lines if english not in texts]
        translated = {english for _, english, _ in lines}
        missing = [text for text in dict.fromkeys(texts)
                   if text not in translated and WORDS.search(text)]
        if missing:
            shown = ", ".join(f'"{text}"' for text in missing[:MISSING_SHOWN])
            more = ", ..." if len(missing) > MISSING_SHOWN else ""
            count = ("1 text has no translation and shows" if len(missing) == 1
                     else f"{len(missing)} texts have no translation and show")
            notes.append(f"{shown_path(path, root)}: {count} in English: {shown}{more}")
    return errors, notes
