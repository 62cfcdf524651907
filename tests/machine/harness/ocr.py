"""Reads text off screenshots."""

import io
import os
import re
import subprocess

from PIL import Image, ImageChops, ImageFilter

SCALE = 3
NOISE = 28
LOOK_ALIKES = str.maketrans("o|il", "0111")


def contrast(image):
    """How much each pixel stands out from its surroundings, whatever their colours."""
    half = image.resize((image.width // 2, image.height // 2), Image.NEAREST)
    background = half.filter(ImageFilter.MedianFilter(7)).resize(image.size, Image.NEAREST)
    red, green, blue = ImageChops.difference(image, background).split()
    return ImageChops.lighter(ImageChops.lighter(red, green), blue)


def without_lines(levels):
    """Takes out straight runs of 24 pixels or more: Tesseract skips text that has a frame."""
    steps = (1, 2, 4, 8, 8)
    result = levels
    for x, y in ((1, 0), (0, 1)):
        lines = levels
        for step in steps:
            lines = ImageChops.darker(lines, ImageChops.offset(lines, -x * step, -y * step))
        for step in steps:
            lines = ImageChops.lighter(lines, ImageChops.offset(lines, x * step, y * step))
        result = ImageChops.subtract(result, lines)
    return result


def ink(image):
    """The text in black on white, enlarged; faint text comes out as strong as bright text."""
    size = (image.width * SCALE, image.height * SCALE)
    levels = without_lines(contrast(image))
    threshold = levels.filter(ImageFilter.MaxFilter(5)).point(lambda peak: max(NOISE, peak * 2 // 5))
    excess = ImageChops.subtract(levels.resize(size, Image.BICUBIC),
                                 threshold.resize(size, Image.BILINEAR))
    return excess.point(lambda level: 0 if level else 255)


def words(image):
    """The words of a screenshot in reading order, each with the (x, y) of its centre."""
    page = io.BytesIO()
    ink(image).save(page, "PPM")
    sparse_text = ["--psm", "11"]
    table = subprocess.check_output(["tesseract", "-", "-", *sparse_text, "tsv"],
                                    input=page.getvalue(), stderr=subprocess.DEVNULL,
                                    env={**os.environ, "OMP_THREAD_LIMIT": "1"}).decode()
    found = []
    for line in table.splitlines()[1:]:
        *_, left, top, width, height, _, text = line.split("\t")
        if text.strip():
            found.append((text, ((int(left) + int(width) // 2) // SCALE,
                                 (int(top) + int(height) // 2) // SCALE)))
    return found


def skeleton(text):
    return re.sub(r"[\W_]", "", text.lower().translate(LOOK_ALIKES))


def locate(text, found):
    """The centre of the word in which the text starts, or None.

    Case, spacing, punctuation and characters that look alike do not count.
    """
    parts = [(skeleton(word), centre) for word, centre in found]
    start = "".join(part for part, _ in parts).find(skeleton(text))
    return [centre for part, centre in parts for _ in part][start] if start >= 0 else None
