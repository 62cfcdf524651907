# Inflate and the checksums. Deflate is there for the tests, which make their own archives.
add_archive(z zlib
  adler32.c crc32.c inffast.c inflate.c inftrees.c uncompr.c zutil.c compress.c deflate.c trees.c)
target_include_directories(z PUBLIC ${SOURCES}/zlib)
