"""Reads text off screenshots."""

import io
import os
import re
import subprocess

from PIL import Image, ImageChops, ImageFilter, ImageOps

SCALE = 3
GAIN = 1.7  # Enough to read the text of a disabled control.
LOOK_ALIKES = str.maketrans("o|il", "0111")


def ink(image):
    """Black on white wherever the image stands out from its surroundings, whatever their colours."""
    half = image.resize((image.width // 2, image.height // 2), Image.NEAREST)
    background = half.filter(ImageFilter.MedianFilter(7)).resize(image.size, Image.NEAREST)
    red, green, blue = ImageChops.difference(image, background).split()
    contrast = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    return ImageOps.invert(contrast.point(lambda level: min(255, int(level * GAIN))))


def words(image):
    """The words of a screenshot in reading order, each with the (x, y) of its centre."""
    large = ink(image).resize((image.width * SCALE, image.height * SCALE), Image.BICUBIC)
    page = io.BytesIO()
    large.save(page, "PPM")
    # Sparse text, with a threshold that adapts to faint text.
    table = subprocess.run(["tesseract", "-", "-", "--psm", "11", "-c", "thresholding_method=2",
                            "tsv"], input=page.getvalue(), capture_output=True, check=True,
                           env={**os.environ, "OMP_THREAD_LIMIT": "1"}).stdout.decode()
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
