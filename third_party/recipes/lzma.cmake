# The .lzma container: lzma_alone_decoder, and lzma_alone_encoder for the tests.
add_archive(lzma xz/src/liblzma
  common/common.c common/alone_*.c lz/*.c lzma/lzma_*.c lzma/fastpos_table.c
  rangecoder/price_table.c check/crc32_fast.c check/crc32_table.c)
target_compile_definitions(lzma PRIVATE
  HAVE_STDBOOL_H HAVE_STDINT_H HAVE_INTTYPES_H HAVE_LIMITS_H HAVE_STRING_H SIZEOF_SIZE_T=8
  HAVE_DECODER_LZMA1 HAVE_ENCODER_LZMA1 HAVE_CHECK_CRC32 HAVE_MF_HC3 HAVE_MF_HC4 HAVE_MF_BT4)
foreach(folder api common check lz lzma rangecoder ../common)
  target_include_directories(lzma PRIVATE ${SOURCES}/xz/src/liblzma/${folder})
endforeach()
