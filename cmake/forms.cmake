# add_form_set(NAME SOURCE [TRANSLATIONS folder] [SETUP_DATA])
# Compiles form source into ${FORM_SETS}/NAME.hii, NAME.h ("forms/NAME.h" to whatever links the
# target NAME), NAME_bytes.h (the offsets of the variables' named bytes: "forms/NAME_bytes.h" to
# whatever links NAME_bytes, which may be any layer), NAME.texts (its texts in every language, which
# the fonts must have) and, with SETUP_DATA, NAME.data and the header of what the engine knows of
# the form set ("engine/base/board_forms.h"). NAME.d names every file that the source includes,
# wherever it lives, so that a change to any of them compiles the form set again.
#
# A folder of translations may serve several form sets. It is checked once, against all of them,
# before any of them is compiled, so that each mistake in it is reported once.

set(FORM_SETS ${PROJECT_BINARY_DIR}/generated/forms)

# Its property TEXTS lists the texts files of every form set that the build compiles.
add_custom_target(form_texts)

function(add_form_set name source)
  cmake_parse_arguments(ARG "SETUP_DATA" "TRANSLATIONS" "" ${ARGN})
  set(tools ${PROJECT_SOURCE_DIR}/tools)
  set(output ${FORM_SETS}/${name})
  cmake_path(ABSOLUTE_PATH source)
  # Run from the project's root, the compiler names each file from there.
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS *.form ${tools}/forms/*.py)
  set(byproducts ${output}.h ${output}_bytes.h ${output}.texts)
  if(ARG_TRANSLATIONS)
    cmake_path(ABSOLUTE_PATH ARG_TRANSLATIONS NORMALIZE)
    file(GLOB translations CONFIGURE_DEPENDS ${ARG_TRANSLATIONS}/*.txt)
    # A mistyped folder would leave the form set in English without a word.
    cmake_path(RELATIVE_PATH ARG_TRANSLATIONS BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE shown_folder)
    if(NOT IS_DIRECTORY ${ARG_TRANSLATIONS})
      message(FATAL_ERROR "add_form_set(${name}): the TRANSLATIONS folder ${shown_folder} "
        "does not exist; name the folder that holds the form set's de-DE.txt and the others")
    elseif(NOT translations)
      message(FATAL_ERROR "add_form_set(${name}): the TRANSLATIONS folder ${shown_folder} "
        "holds no language file; add one such as de-DE.txt, or leave TRANSLATIONS out")
    endif()
    list(APPEND options --translations ${ARG_TRANSLATIONS})
    check_translations_before(compile_${name} ${ARG_TRANSLATIONS} ${shown} ${source} ${inputs})
  endif()
  if(ARG_SETUP_DATA)
    # The main form set also names the bytes that the engine reads.
    set(engine_header ${PROJECT_BINARY_DIR}/generated/engine/base/board_forms.h)
    list(APPEND options --setup-data --engine-header ${engine_header})
    list(APPEND byproducts ${output}.data ${engine_header})
  endif()

  add_custom_command(OUTPUT ${output}.hii BYPRODUCTS ${byproducts}
    COMMAND ${PYTHON} ${tools}/compile_forms.py ${shown} ${output} ${options}
    DEPENDS ${inputs} ${translations} ${tools}/compile_forms.py ${tools}/hii.py
    DEPFILE ${output}.d WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Compiling the form set ${name}")
  add_custom_target(compile_${name} DEPENDS ${output}.hii)
  add_library(${name} INTERFACE)
  add_dependencies(${name} compile_${name})
  add_library(${name}_bytes INTERFACE)
  add_dependencies(${name}_bytes compile_${name})
  set_property(TARGET form_texts APPEND PROPERTY TEXTS ${output}.texts)
  add_dependencies(form_texts compile_${name})
endfunction()

# Notes that TARGET compiles SOURCE (named from the project's root, and also as the full PATH),
# read from INPUTS, with the translations in FOLDER. The checks are made once every form set is
# known.
function(check_translations_before target folder source path)
  string(MAKE_C_IDENTIFIER ${folder} key)
  get_property(folders GLOBAL PROPERTY FORM_TRANSLATION_FOLDERS)
  if(NOT folders)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL add_translation_checks)
  endif()
  if(NOT folder IN_LIST folders)
    set_property(GLOBAL APPEND PROPERTY FORM_TRANSLATION_FOLDERS ${folder})
  endif()
  set_property(GLOBAL APPEND PROPERTY ${key}_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY ${key}_SOURCES ${source})
  set_property(GLOBAL APPEND PROPERTY ${key}_INPUTS ${path} ${ARGN})
endfunction()

function(add_translation_checks)
  set(tools ${PROJECT_SOURCE_DIR}/tools)
  get_property(folders GLOBAL PROPERTY FORM_TRANSLATION_FOLDERS)
  foreach(folder ${folders})
    string(MAKE_C_IDENTIFIER ${folder} key)
    foreach(list TARGETS SOURCES INPUTS)
      get_property(${list} GLOBAL PROPERTY ${key}_${list})
    endforeach()
    list(REMOVE_DUPLICATES INPUTS)
    file(GLOB translations CONFIGURE_DEPENDS ${folder}/*.txt)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown)
    string(MAKE_C_IDENTIFIER ${shown} name)
    set(stamp ${FORM_SETS}/${name}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${PYTHON} ${tools}/check_translations.py ${folder} ${stamp} ${SOURCES}
        --root ${PROJECT_SOURCE_DIR}
      DEPENDS ${translations} ${INPUTS} ${tools}/check_translations.py ${tools}/hii.py
      DEPFILE ${FORM_SETS}/${name}.d WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      COMMENT "Checking ${shown} and the form sets that use it")
    add_custom_target(check_${name} DEPENDS ${stamp})
    foreach(target ${TARGETS})
      add_dependencies(${target} check_${name})
    endforeach()
  endforeach()
endfunction()
