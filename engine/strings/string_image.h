// A line of text as a picture, in the firmware's font.
#pragma once

#include "platform/pictures/picture.h"

// A text that does not fit in widest pixels wraps, and only its first row is drawn.
Status RenderStringImage(const char16_t* text, efi::BltPixel foreground, efi::BltPixel background,
                         size_t widest, Picture& picture);
