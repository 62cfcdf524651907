# Reading the standard headers is most of the time that a source file takes to compile, so they are
# compiled once. The result lies in the user's cache: it is then the same file for every checkout,
# and ccache can share objects between them.

set(STANDARD_HEADERS algorithm array cstring deque functional memory optional span string
  string_view utility variant vector)

# precompile_headers(RESULT header... [OPTIONS option...]): sets RESULT to the options that use
# those system headers, for sources compiled with the project's options followed by these.
function(precompile_headers result)
  cmake_parse_arguments(ARG "" "" "OPTIONS" ${ARGN})
  get_directory_property(options DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_OPTIONS)
  list(FILTER options EXCLUDE REGEX "prefix-map")
  list(APPEND options ${ARG_OPTIONS})
  list(TRANSFORM ARG_UNPARSED_ARGUMENTS REPLACE ".+" "#include <\\0>\n" OUTPUT_VARIABLE lines)
  string(JOIN "" text ${lines})

  set(cache $ENV{HOME}/.cache)
  if(DEFINED ENV{XDG_CACHE_HOME})
    set(cache $ENV{XDG_CACHE_HOME})
  endif()
  # A package update changes the headers, and with them the name.
  execute_process(COMMAND dpkg-query --show clang-19 libc6-dev linux-libc-dev libstdc++-*-dev libgtest-dev
    OUTPUT_VARIABLE versions ERROR_QUIET)
  string(SHA256 name "${text} ${options} ${versions}")
  set(folder ${cache}/zelm-setup/headers-${name})

  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  if(NOT EXISTS ${folder}/headers.pch)
    file(WRITE ${folder}/headers.h "${text}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} ${options}
        -fpch-instantiate-templates -Xclang -fno-pch-timestamp -x c++-header headers.h -o headers.pch
      WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(${result} "SHELL:-Xclang -include-pch -Xclang ${folder}/headers.pch" PARENT_SCOPE)
endfunction()
