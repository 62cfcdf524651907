// The image-resource protocol over one packed image set. A pack is a 32-bit count, that many
// entries {id, offset, size} of 32 bits each, and the encoded pictures.
#pragma once

#include "platform/base/bytes.h"
#include "platform/protocols/image_resource.h"

// The protocol has no interface argument, so only the last pack is served. It stays the caller's.
const ImageResourceProtocol& ServeImageSet(ByteView pack);
