# For Skia's PNG decoder. The stock configuration, less everything that needs stdio.
add_archive(png libpng png*.c EXCEPT pngtest)

file(READ ${SOURCES}/libpng/scripts/pnglibconf.h.prebuilt config)
string(REGEX REPLACE "#define PNG_([A-Z_]*STDIO|CONSOLE_IO)_SUPPORTED" "" config "${config}")
file(CONFIGURE OUTPUT libpng/pnglibconf.h CONTENT "${config}" @ONLY)

target_include_directories(png PUBLIC ${SOURCES}/libpng ${CMAKE_BINARY_DIR}/libpng)
target_link_libraries(png PUBLIC z)
