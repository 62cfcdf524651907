// While the POST screen waits for a hot key, the pictures of setup's first page are decoded, the
// largest a few rows at a time, so that setup finds them ready when the key comes.
#pragma once

// One short step of that work; nothing once it is done. A boot that does not wait never calls it.
void DecodeFirstPagePicturesAhead();
