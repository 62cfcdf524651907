// A line of text as a picture, in the firmware's font.
#pragma once

#include "platform/pictures/picture.h"

Status RenderStringImage(const char16_t* text, efi::BltPixel foreground, efi::BltPixel background,
                         Picture& picture);
