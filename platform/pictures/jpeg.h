// Decodes baseline JPEG files, grey or of three components sampled 4:4:4 or 4:2:0.
#pragma once

#include "platform/base/bytes.h"
#include "platform/pictures/picture.h"

// Unsupported for any other file, or one that is cut short. `picture` changes only on success.
Status ConvertJpegToGopBlt(ByteView file, Picture& picture);
// The same for the graphics runtime, which takes only JFIF files without a restart interval.
Status DecodeJfif(ByteView file, Picture& picture);
