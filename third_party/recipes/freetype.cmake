# TrueType outlines from memory, rendered with anti-aliasing.
add_archive(freetype freetype/src
  base/ftbase.c base/ftinit.c base/ftbitmap.c base/ftmm.c base/ftfstype.c base/fttype1.c
  base/ftsystem.c base/ftdebug.c base/ftglyph.c base/ftbbox.c
  truetype/truetype.c sfnt/sfnt.c smooth/smooth.c)
target_include_directories(freetype PUBLIC ${PORTS}/freetype ${SOURCES}/freetype/include)
target_compile_definitions(freetype
  PRIVATE FT2_BUILD_LIBRARY
  PUBLIC "FT_CONFIG_MODULES_H=<modules.h>" "FT_CONFIG_OPTIONS_H=<options.h>")
