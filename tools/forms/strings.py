"""Gives the texts of a form set their tokens and their translations."""

import re

import hii

FIRST_FREE_TOKEN = 3000  # Lower tokens are given by hand, since setup knows some by number.
TRANSLATION = re.compile(rf"({hii.QUOTED})\s+({hii.QUOTED})\s*(#.*)?")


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
        for language in hii.LANGUAGES[1:]:
            if folder and (folder / f"{language}.txt").exists():
                translations = read_translations(folder / f"{language}.txt")
                texts = {token: translations.get(text, text) for token, text in self.texts.items()}
                packages.append(hii.string_package(language, texts))
        return packages


def read_translations(path):
    translations = {}
    for where, line in hii.source_lines(path):
        match = TRANSLATION.fullmatch(line)
        if not match:
            raise hii.SourceError(f'{where}: expected "English" "translated"')
        english, translated = hii.unquote(match[1], where), hii.unquote(match[2], where)
        hii.check_translation(english, translated, where)
        translations[english] = translated
    return translations
