"""HII packages and package lists, and the quoted texts of the source files they are made from."""

import re
import struct
import uuid
from pathlib import Path

LANGUAGES = ["en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"]
DEFAULT_LANGUAGE = LANGUAGES[0]
LANGUAGE_NAME_TOKEN = 1

PACKAGE_FORMS = 0x02
PACKAGE_STRINGS = 0x04
PACKAGE_SIMPLE_FONT = 0x07
PACKAGE_END = 0xDF

BLOCK_END = 0x00
BLOCK_UCS2 = 0x14
BLOCK_SKIP = 0x21

GLYPH_HEIGHT = 19
GLYPH_WIDE = 0x02

QUOTED = r'"(?:[^"\\]|\\.)*"'
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", "\\": "\\", '"': '"', "'": "'"}


class SourceError(Exception):
    """A mistake in a source file. Its text starts with the file and the line."""


def unquote(quoted, where):
    """The text between double quotes, with \\n \\r \\t \\e \\\\ \\" \\xHH and \\uHHHH resolved."""

    def resolve(match):
        escape = match[1]
        if len(escape) > 1:
            return chr(int(escape[1:], 16))
        if escape not in ESCAPES:
            raise SourceError(f"{where}: unknown escape \\{escape}")
        return ESCAPES[escape]

    text = re.sub(r"\\(x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|.)", resolve, quoted[1:-1])
    if any(not 0 < ord(character) <= 0xFFFF for character in text):
        raise SourceError(f"{where}: a character is outside UCS-2")
    return text


def source_text(path, shown=None):
    """The text of a source file, which is UTF-8. A byte-order mark at its start, which some
    editors write, is read as nothing, and CR LF or CR as a line end. Errors name the file as
    `shown`, or as `path`."""
    shown = shown or path
    data = Path(path).read_bytes()
    if data.startswith((b"\xff\xfe", b"\xfe\xff")):
        raise SourceError(f"{shown}:1: the file is UTF-16: save it as UTF-8")
    try:
        text = data.decode("utf-8-sig")
    except UnicodeDecodeError as error:
        line = data.count(b"\n", 0, error.start) + 1
        raise SourceError(f"{shown}:{line}: the file is not UTF-8 (byte 0x{data[error.start]:02X}): "
                          "save it as UTF-8") from None
    return text.replace("\r\n", "\n").replace("\r", "\n")


def source_lines(path, shown=None):
    """Yields "file:line" and the stripped text of each line that is not blank or a comment. The
    file is named as `shown`, or as `path`."""
    for number, line in enumerate(source_text(path, shown).split("\n"), 1):
        line = line.strip()
        if line and not line.startswith("#"):
            yield f"{shown or path}:{number}", line


def conversions(text):
    """The formatter's conversions in a text, in order."""
    return [found for found in re.findall(r"%%|%-?[0-9.]*l*[sacgrpduxX]", text) if found != "%%"]


def check_translation(english, translated, where):
    if conversions(translated) != conversions(english):
        raise SourceError(
            f"{where}: the conversions {conversions(translated)} differ from "
            f"the English text's {conversions(english)}"
        )


def guid_bytes(text):
    return uuid.UUID(text).bytes_le


def package(kind, body):
    return struct.pack("<I", len(body) + 4 | kind << 24) + body


def string_package(language, texts):
    """One language's package, from a map of tokens to texts."""
    blocks = bytearray()
    next_token = 1
    for token, text in sorted(texts.items()):
        if token > next_token:
            blocks += struct.pack("<BH", BLOCK_SKIP, token - next_token)
        blocks += bytes([BLOCK_UCS2]) + (text + "\0").encode("utf-16-le")
        next_token = token + 1
    blocks.append(BLOCK_END)

    code = language.encode("ascii") + b"\0"
    header = struct.Struct("<II32xH")
    header_size = 4 + header.size + len(code)
    return package(
        PACKAGE_STRINGS, header.pack(header_size, header_size, LANGUAGE_NAME_TOKEN) + code + blocks
    )


def simple_font_package(glyphs):
    """From a map of character codes to their one or two cells, each a byte for every row."""
    narrow = [struct.pack(f"<HB{GLYPH_HEIGHT}s", code, 0, *cells)
              for code, cells in sorted(glyphs.items()) if len(cells) == 1]
    wide = [struct.pack(f"<HB{GLYPH_HEIGHT}s{GLYPH_HEIGHT}s3x", code, GLYPH_WIDE, *cells)
            for code, cells in sorted(glyphs.items()) if len(cells) == 2]
    counts = struct.pack("<HH", len(narrow), len(wide))
    return package(PACKAGE_SIMPLE_FONT, counts + b"".join(narrow + wide))


def package_list(guid, packages):
    body = b"".join(packages) + package(PACKAGE_END, b"")
    return guid_bytes(guid) + struct.pack("<I", 20 + len(body)) + body


def write_if_changed(path, data):
    """Leaves an unchanged file alone, so that nothing is rebuilt for it."""
    path = Path(path)
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
