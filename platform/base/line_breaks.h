// Where a line may break inside a run of text without blanks. Chinese and Japanese put no spaces
// between words, so their lines break between any two ideographs or kana; punctuation that closes
// never starts a line and punctuation that opens never ends one, and a Latin word or number stays
// whole. A text without ideographs or kana breaks only at its blanks, which the wrappers handle.
#pragma once

// Whether `character` belongs to the one before it and is never parted from it: a combining mark
// or a variation selector. A wrapper treats a character and the marks after it as one.
bool BelongsToPrevious(char32_t character);

// Whether a line may end after `before` and go on with `after`, neither being a blank. `before` is
// the character that the marks in front of `after`, if any, belong to.
bool MayBreakBetween(char32_t before, char32_t after);
