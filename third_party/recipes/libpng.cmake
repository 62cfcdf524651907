# For Skia's PNG decoder. The stock configuration, less everything that needs stdio, and less the
# chunks and the transforms that the decoder never asks for: those chunks are skipped as unknown.
add_archive(png libpng png*.c EXCEPT pngtest)

file(READ ${SOURCES}/libpng/scripts/pnglibconf.h.prebuilt config)
string(REGEX REPLACE "#define PNG_([A-Z_]*STDIO|CONSOLE_IO)_SUPPORTED" "" config "${config}")
set(unused_chunks bKGD eXIf hIST iTXt oFFs pCAL pHYs sCAL sPLT tEXt tIME zTXt TEXT COMPRESSED_TEXT)
set(unused_transforms ALPHA_MODE BACKGROUND BGR COMPOSITE_NODIV EXPAND_16 FILLER GAMMA GRAY_TO_RGB
  INVERT INVERT_ALPHA PACKSWAP QUANTIZE RGB_TO_GRAY SCALE_16_TO_8 SHIFT STRIP_ALPHA SWAP
  SWAP_ALPHA USER_TRANSFORM)
foreach(feature IN LISTS unused_chunks unused_transforms)
  string(REGEX REPLACE "#define PNG_READ_${feature}_SUPPORTED\n" "" config "${config}")
endforeach()
string(REGEX REPLACE "#define PNG_(SIMPLIFIED_READ[A-Z_]*|MNG_FEATURES)_SUPPORTED\n" "" config
  "${config}")
file(CONFIGURE OUTPUT libpng/pnglibconf.h CONTENT "${config}" @ONLY)

target_include_directories(png PUBLIC ${SOURCES}/libpng ${CMAKE_BINARY_DIR}/libpng)
target_link_libraries(png PUBLIC z)
