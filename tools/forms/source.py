"""Reads form source into a tree: a statement a line, nested by indentation."""

import os
import re
from dataclasses import dataclass, field
from pathlib import Path

import hii

WORD = re.compile(rf'\s*(?:(#.*)|(?:(\w+)=(?!=))?({hii.QUOTED}|[^\s"]+))')


@dataclass
class Statement:
    """keyword word... "text"... key=value..., with the statements indented below it."""

    where: str
    keyword: str
    tail: str
    words: list = field(default_factory=list)
    texts: list = field(default_factory=list)
    options: dict = field(default_factory=dict)
    children: list = field(default_factory=list)

    def error(self, message):
        return hii.SourceError(f"{self.where}: {message}")

    def number(self, text):
        try:
            return int(text, 0)
        except ValueError:
            raise self.error(f"{text} is not a number") from None

    def word(self, index, meaning):
        if index >= len(self.words):
            raise self.error(f"{self.keyword} needs {meaning}")
        return self.words[index]

    def text(self, index=0):
        if index >= len(self.texts):
            raise self.error(f"{self.keyword} needs a quoted text")
        return self.texts[index]

    def required(self, key):
        if key not in self.options:
            raise self.error(f"{self.keyword} needs {key}=")
        return self.options[key]

    def integer(self, key, default=None):
        if key not in self.options and default is not None:
            return default
        return self.number(self.required(key))

    def flags(self, bits):
        """The sum of the bits of the words that are present."""
        return sum(bit for word, bit in bits.items() if word in self.words)

    def allow(self, leading_words, words=(), options=()):
        for word in self.words[leading_words:]:
            if word not in words:
                raise self.error(f"{self.keyword} does not know {word}")
        for key in self.options:
            if key not in options:
                raise self.error(f"{self.keyword} does not know {key}=")

    def all(self, *keywords):
        return [child for child in self.children if child.keyword in keywords]


def parse_line(where, line):
    keyword, *rest = line.split(maxsplit=1)
    tail = rest[0] if rest else ""
    statement = Statement(where, keyword, tail)
    position = 0
    while position < len(tail):
        match = WORD.match(tail, position)
        if not match:
            raise statement.error("a text has no closing quote")
        position = match.end()
        comment, key, value = match.groups()
        if comment:
            break
        quoted = value.startswith('"')
        value = hii.unquote(value, where) if quoted else value
        if key:
            statement.options[key] = value
        else:
            (statement.texts if quoted else statement.words).append(value)
    return statement


def check_indentation(where, indentation):
    """Indentation is spaces alone: editors show a tab at widths of their own, so that a statement
    would belong to another one than it seems to."""
    for character in indentation:
        if character != " ":
            name = "a tab" if character == "\t" else f"U+{ord(character):04X}"
            raise hii.SourceError(f"{where}: {name} in the indentation: indent with spaces")


def read(path):
    """The top-level statements of a file and of the files that it includes."""
    top = []
    open_levels = [(-1, top)]
    for number, line in enumerate(hii.source_text(path).split("\n"), 1):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        indent = len(line) - len(line.lstrip())
        check_indentation(f"{path}:{number}", line[:indent])
        statement = parse_line(f"{path}:{number}", text)
        while indent <= open_levels[-1][0]:
            open_levels.pop()
        if statement.keyword == "include":
            open_levels[-1][1].extend(read(Path(path).parent / statement.text()))
        else:
            open_levels[-1][1].append(statement)
            open_levels.append((indent, statement.children))
    return top


def files_of(statements):
    """The files that the statements come from, for the build to watch."""
    files = set()
    for statement in statements:
        files.add(statement.where.rpartition(":")[0])
        files |= files_of(statement.children)
    return files


def dependency_text(target, files):
    """A make rule, as compilers write it, of the files that `target` was made from."""
    names = " ".join(os.path.abspath(name).replace(" ", "\\ ") for name in sorted(files))
    return f"{os.path.abspath(target)}: {names}\n"
