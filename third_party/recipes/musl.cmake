# The C library's self-contained parts, for the firmware build: strings, mathematics, sorting,
# number parsing, snprintf and setjmp. platform/runtime supplies the rest.
add_archive(musl musl/src
  string/*.c string/x86_64/*.s math/*.c math/x86_64/sqrt*.c math/x86_64/*rint*.c
  fenv/fenv.c setjmp/x86_64/*.s ctype/is*.c ctype/to*.c stdlib/*.c
  internal/floatscan.c internal/intscan.c internal/shgetc.c
  stdio/snprintf.c stdio/vsnprintf.c stdio/vfprintf.c stdio/fwrite.c stdio/__towrite.c
  stdio/__toread.c stdio/__uflow.c
  EXCEPT
  "string/mem(cpy|move|set)\\.c" "math/(sqrt|l*rint)[fl]?\\.c$" "strerror" "strsignal" "/(is|to)w")

execute_process(
  COMMAND sed -f tools/mkalltypes.sed arch/x86_64/bits/alltypes.h.in include/alltypes.h.in
  WORKING_DIRECTORY ${SOURCES}/musl OUTPUT_VARIABLE types COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT musl/bits/alltypes.h CONTENT "${types}" @ONLY)
file(READ ${SOURCES}/musl/arch/x86_64/bits/syscall.h.in calls)
string(REPLACE __NR_ SYS_ aliases "${calls}")
file(CONFIGURE OUTPUT musl/bits/syscall.h CONTENT "${calls}${aliases}" @ONLY)

target_compile_options(musl PRIVATE -std=c99 -nostdinc -ffreestanding -frounding-math
  -fno-strict-aliasing -Wa,--noexecstack)
target_compile_definitions(musl PRIVATE _XOPEN_SOURCE=700)
target_include_directories(musl PRIVATE ${CMAKE_BINARY_DIR}/musl)
foreach(folder arch/x86_64 arch/generic src/include src/internal include)
  target_include_directories(musl PRIVATE ${SOURCES}/musl/${folder})
endforeach()
