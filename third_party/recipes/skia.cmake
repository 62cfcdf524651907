# The raster back end with the PNG and BMP codecs and the FreeType font host. The shader compiler
# needs iostreams and is left out, along with the effects that are written in its language.
add_archive(skia skia/src
  base/*.cpp core/*.cpp effects/*.cpp effects/*/*.cpp image/*.cpp lazy/*.cpp pathops/*.cpp
  sfnt/*.cpp shaders/*.cpp shaders/gradients/*.cpp text/*.cpp
  codec/SkAndroidCodec*.cpp codec/SkBmp*.cpp codec/SkCodec*.cpp codec/SkColorPalette.cpp
  codec/SkEncodedInfo.cpp codec/SkGainmapInfo.cpp codec/SkImageGenerator_FromEncoded.cpp
  codec/SkMaskSwizzler.cpp codec/SkPixmapUtils.cpp codec/SkPng*.cpp codec/SkSample*.cpp
  codec/SkSwizzler.cpp encode/SkPngEncoder_none.cpp
  ports/SkDebug_stdio.cpp ports/SkDiscardableMemory_none.cpp ports/SkFontHost_FreeType*.cpp
  ports/SkGlobalInitialization_default.cpp ports/SkMemory_malloc.cpp
  utils/SkCharToGlyphCache.cpp utils/SkDashPath.cpp utils/SkMatrix22.cpp utils/SkPolyUtils.cpp
  utils/SkTextUtils.cpp
  ../modules/skcms/skcms.cc ../modules/skcms/src/skcms_TransformBaseline.cc
  EXCEPT
  "SkRuntime(Effect|Shader|ColorFilter|Blender|ImageFilter)\\.cpp" "SkKnownRuntimeEffects" "SkMesh"
  "SkImage_AndroidFactories" "SkGainmapShader" "SkHighContrastFilter"
  "SkDraw_vertices" "SkDrawShadowInfo" "SkLatticeIter" "SkOTTable_name" "SkOTUtils")
target_sources(skia PRIVATE ${PORTS}/skia/no_shader_compiler.cpp ${PORTS}/skia/no_unused_drawing.cpp)
target_include_directories(skia PRIVATE ${SOURCES}/skia ${PORTS}/skia)
target_compile_definitions(skia PRIVATE
  SK_RELEASE "SK_USER_CONFIG_HEADER=\"skia_config.h\"" SKIA_IMPLEMENTATION=1 SKCMS_DISABLE_HSW
  SKCMS_DISABLE_SKX thread_local=)
target_compile_options(skia PRIVATE -ffp-contract=off)
target_link_libraries(skia PRIVATE freetype png)
