// Decodes uncompressed BMP files of 1, 4, 8, 24 and 32 bits per pixel, their rows stored from the
// bottom up or, with a negative height, from the top down.
#pragma once

#include "platform/base/bytes.h"
#include "platform/pictures/picture.h"

// Unsupported for any other file, or one that is cut short. `picture` changes only on success.
Status ConvertBmpToGopBlt(ByteView file, Picture& picture);
