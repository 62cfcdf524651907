# add_form_set(NAME SOURCE [TRANSLATIONS folder] [SETUP_DATA])
# Compiles form source into ${FORM_SETS}/NAME.hii, NAME.h ("forms/NAME.h" to whatever links the
# target NAME), NAME_bytes.h (the offsets of the variables' named bytes: "forms/NAME_bytes.h" to
# whatever links NAME_bytes, which may be any layer) and, with SETUP_DATA, NAME.data and the
# header of the bytes that the engine reads ("engine/base/board_forms.h").

set(FORM_SETS ${PROJECT_BINARY_DIR}/generated/forms)

function(add_form_set name source)
  cmake_parse_arguments(ARG "SETUP_DATA" "TRANSLATIONS" "" ${ARGN})
  set(tools ${PROJECT_SOURCE_DIR}/tools)
  set(output ${FORM_SETS}/${name})
  cmake_path(ABSOLUTE_PATH source)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS *.form ${PROJECT_SOURCE_DIR}/engine/base/*.form
    ${tools}/forms/*.py)
  set(byproducts ${output}.h ${output}_bytes.h)
  if(ARG_TRANSLATIONS)
    cmake_path(ABSOLUTE_PATH ARG_TRANSLATIONS)
    file(GLOB translations CONFIGURE_DEPENDS ${ARG_TRANSLATIONS}/*.txt)
    list(APPEND options --translations ${ARG_TRANSLATIONS})
  endif()
  if(ARG_SETUP_DATA)
    # The main form set also names the bytes that the engine reads.
    set(engine_header ${PROJECT_BINARY_DIR}/generated/engine/base/board_forms.h)
    list(APPEND options --setup-data --engine-header ${engine_header})
    list(APPEND byproducts ${output}.data ${engine_header})
  endif()

  add_custom_command(OUTPUT ${output}.hii BYPRODUCTS ${byproducts}
    COMMAND ${PYTHON} ${tools}/compile_forms.py ${source} ${output} ${options}
    DEPENDS ${inputs} ${translations} ${tools}/compile_forms.py ${tools}/hii.py
    COMMENT "Compiling the form set ${name}")
  add_custom_target(compile_${name} DEPENDS ${output}.hii)
  add_library(${name} INTERFACE)
  add_dependencies(${name} compile_${name})
  add_library(${name}_bytes INTERFACE)
  add_dependencies(${name}_bytes compile_${name})
endfunction()
