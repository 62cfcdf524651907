// Skia's build configuration, seen by the library and by everything that includes its headers.
#pragma once

// Pixels are B, G, R, A in memory, the Graphics Output's order.
#define SK_R32_SHIFT 16

#define SK_CODEC_DECODES_BMP
#define SK_CODEC_DECODES_PNG
#define SK_DISABLE_EFFECT_DESERIALIZATION
#define SK_DISABLE_TRACING
#define SK_ENABLE_OPTIMIZE_SIZE
#define SK_FREETYPE_MINIMUM_RUNTIME_VERSION_IS_BUILD_VERSION

// Nothing asks for mipmaps. Should something build them, each level is drawn with the ordinary
// scaler, rather than with a down-sampler of its own for every pixel format.
#define SK_USE_DRAWING_MIPMAP_DOWNSAMPLER
