# Firmware images, firmware files and volumes. Sources default to the *.cpp of the calling folder.
#
#   add_board_driver(NAME GUID guid [AFTER_CONNECT] [DEPENDS protocol...] <image options>)
#       A driver of the board. It starts before the devices are connected, or with AFTER_CONNECT
#       once they are and the boot options are up to date; either way before the setup driver.
#   add_board_application(NAME GUID guid <image options>)
#       An application stored as a firmware file.
#   add_firmware_file(GUID FILE [VOLUME setup|board] [PICTURE post|setup] [SCREEN WIDTHxHEIGHT])
#       A firmware file with one raw section; in setup.fv unless told otherwise. PICTURE names the
#       path that reads the file, the POST screen or setup's image cache, and the build refuses a
#       picture in a form that this path cannot show, whatever the file's name. A POST picture
#       must also fit the board's screen, POST_SCREEN, or the SCREEN that it alone is shown on, but
#       for the logo, POST_LOGO_GUID, which the POST screen scales.
#   add_setup_data(FILE)
#       The built-in setup data, which becomes a section of the setup driver's own file.
#   add_usb_file(FILE)
#       A file on the USB drive of a new ./dev run machine.
#   add_test_driver(NAME GUID guid [AFTER_CONNECT] [DEPENDS protocol...] <image options>)
#   add_test_application(NAME <image options>)
#       guests/NAME.ffs and guests/NAME.efi, which a machine test adds to its own machine.
#   add_image(NAME driver|application <image options> [OUTPUT file])
#       A plain PE32+ image, NAME.efi in the calling folder's binary folder. Its target is NAME;
#       NAME.elf is the executable target that it is converted from.
#
# <image options>: [SOURCES file...] [LIBRARIES target...] [HII package-list] [EMBED symbol file ...]
# An embedded file is `extern const ByteView symbol;` to the code, and aligned to 16 bytes.

enable_language(ASM)
set(TOOLS ${PROJECT_SOURCE_DIR}/tools)

# The POST screen's logo, which it scales to the screen at the monitor's native resolution, so that
# it may be larger than the board's screen.
set(POST_LOGO_GUID 7BB28B99-61BB-11D5-9A5D-0090273FC14D)

# The boot manager installs this protocol to start the AFTER_CONNECT drivers.
set(DEVICES_CONNECTED_GUID 3D9A7F52-61C8-4B0E-A47D-E2508C1B96F3)

function(embed_file target symbol file)
  cmake_path(ABSOLUTE_PATH file)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.${symbol}.s)
  file(CONFIGURE OUTPUT ${source} CONTENT [[
    .section .rodata.${symbol}, "a"
    .balign 16
1:  .incbin "${file}"
2:  .section .data.${symbol}, "aw"
    .balign 8
    .globl ${symbol}
${symbol}: .quad 1b, 2b - 1b
]])
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${file} COMPILE_OPTIONS -Qunused-arguments)
  target_sources(${target} PRIVATE ${source})
endfunction()

function(add_image name subsystem)
  cmake_parse_arguments(ARG "" "HII;OUTPUT" "SOURCES;LIBRARIES;EMBED" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS *.cpp)
  endif()
  if(NOT ARG_OUTPUT)
    set(ARG_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.efi)
  endif()

  add_executable(${name}.elf ${ARG_SOURCES})
  target_link_libraries(${name}.elf PRIVATE ${ARG_LIBRARIES} runtime)
  set_target_properties(${name}.elf PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/symbols)
  while(ARG_EMBED)
    list(POP_FRONT ARG_EMBED symbol file)
    embed_file(${name}.elf ${symbol} ${file})
  endwhile()

  if(ARG_HII)
    set(resource --hii ${ARG_HII})
  endif()
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${PYTHON} ${TOOLS}/make_pe.py $<TARGET_FILE:${name}.elf> ${ARG_OUTPUT}
      --subsystem ${subsystem} ${resource}
    DEPENDS ${name}.elf ${ARG_HII} ${TOOLS}/make_pe.py)
  add_custom_target(${name} ALL DEPENDS ${ARG_OUTPUT})
endfunction()

# make_firmware_file(OUTPUT GUID TYPE [VOLUME name] INPUTS file... OPTIONS option...
#                    [CHECK command...])
# The check runs first, and a failure stops the build.
function(make_firmware_file output guid type)
  cmake_parse_arguments(ARG "" "VOLUME" "INPUTS;OPTIONS;CHECK" ${ARGN})
  if(ARG_CHECK)
    set(check COMMAND ${ARG_CHECK})
  endif()
  add_custom_command(OUTPUT ${output}
    ${check}
    COMMAND ${PYTHON} ${TOOLS}/firmware_volume.py ${output} file ${guid} ${type} ${ARG_OPTIONS}
    DEPENDS ${ARG_INPUTS} ${TOOLS}/firmware_volume.py)
  cmake_path(GET output FILENAME target)
  add_custom_target(make_${target} ALL DEPENDS ${output})
  if(ARG_VOLUME)
    set_property(GLOBAL APPEND PROPERTY ${ARG_VOLUME}_files ${output})
  endif()
endfunction()

# Writes NAME.fv from the files that were added to that volume so far.
function(make_volume name)
  get_property(files GLOBAL PROPERTY ${name}_files)
  set(output ${PROJECT_BINARY_DIR}/${name}.fv)
  add_custom_command(OUTPUT ${output}
    COMMAND ${PYTHON} ${TOOLS}/firmware_volume.py ${output} volume ${files}
    DEPENDS ${files} ${TOOLS}/firmware_volume.py)
  add_custom_target(${name}_volume ALL DEPENDS ${output})
endfunction()

# An image as the firmware file FOLDER/NAME.ffs.
function(add_image_file name subsystem type folder)
  cmake_parse_arguments(ARG "AFTER_CONNECT" "GUID;VOLUME" "DEPENDS" ${ARGN})
  if(ARG_AFTER_CONNECT)
    list(APPEND ARG_DEPENDS ${DEVICES_CONNECTED_GUID})
  endif()
  add_image(${name} ${subsystem} ${ARG_UNPARSED_ARGUMENTS})
  set(image ${CMAKE_CURRENT_BINARY_DIR}/${name}.efi)
  make_firmware_file(${folder}/${name}.ffs ${ARG_GUID} ${type} VOLUME ${ARG_VOLUME}
    INPUTS ${image} ${name} OPTIONS --name ${name} --pe32 ${image} --depends ${ARG_DEPENDS})
endfunction()

function(add_board_driver name)
  add_image_file(${name} driver driver ${CMAKE_CURRENT_BINARY_DIR} VOLUME board ${ARGN}
    LIBRARIES board_support)
endfunction()

function(add_board_application name)
  add_image_file(${name} application application ${CMAKE_CURRENT_BINARY_DIR} VOLUME board ${ARGN}
    LIBRARIES board_support)
endfunction()

function(add_test_driver name)
  add_image_file(${name} driver driver ${PROJECT_BINARY_DIR}/guests ${ARGN} LIBRARIES board_support)
endfunction()

function(add_test_application name)
  add_image(${name} application ${ARGN} OUTPUT ${PROJECT_BINARY_DIR}/guests/${name}.efi)
endfunction()

function(add_firmware_file guid file)
  cmake_parse_arguments(ARG "" "VOLUME;PICTURE;SCREEN" "" ${ARGN})
  if(NOT ARG_VOLUME)
    set(ARG_VOLUME setup)
  endif()
  cmake_path(ABSOLUTE_PATH file)
  cmake_path(GET file STEM name)
  cmake_path(GET file EXTENSION LAST_ONLY extension)
  string(TOLOWER "${extension}" extension)
  if(ARG_PICTURE)
    if(NOT ARG_PICTURE MATCHES "^(post|setup)$")
      message(FATAL_ERROR "${file}: PICTURE is post or setup, not ${ARG_PICTURE}")
    endif()
    if(ARG_PICTURE STREQUAL "post")
      if(NOT ARG_SCREEN)
        set(ARG_SCREEN "${POST_SCREEN}")
      endif()
      if(NOT ARG_SCREEN MATCHES "^[0-9]+x[0-9]+$")
        message(FATAL_ERROR "${file}: set POST_SCREEN to the size of the board's screen, as "
          "WIDTHxHEIGHT, in the board's configuration; the POST screen leaves out a larger picture")
      endif()
      set(screen --screen ${ARG_SCREEN})
      string(TOUPPER ${guid} upper_guid)
      if(upper_guid STREQUAL POST_LOGO_GUID)
        list(APPEND screen --scaled)
      endif()
    endif()
    set(check CHECK ${PYTHON} ${TOOLS}/check_picture.py --reader ${ARG_PICTURE} ${screen}
      --root ${PROJECT_SOURCE_DIR} ${file})
    set(checker ${TOOLS}/check_picture.py)
  elseif(extension MATCHES "^\\.(bmp|jpg|jpeg|png)$")
    message(FATAL_ERROR "${file}: say which path reads this picture, PICTURE post or PICTURE setup")
  endif()
  make_firmware_file(${CMAKE_CURRENT_BINARY_DIR}/${guid}.ffs ${guid} freeform VOLUME ${ARG_VOLUME}
    INPUTS ${file} ${checker} OPTIONS --name ${name} --raw ${file} ${check})
endfunction()

function(add_setup_data file)
  add_custom_target(built_in_setup_data DEPENDS ${file})
  set_property(GLOBAL PROPERTY setup_data ${file})
endfunction()

function(add_usb_file file)
  cmake_path(ABSOLUTE_PATH file)
  cmake_path(GET file FILENAME name)
  set(copy ${PROJECT_BINARY_DIR}/usb/${name})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy} DEPENDS ${file})
  add_custom_target(usb_${name} ALL DEPENDS ${copy})
endfunction()

# Adds every folder below this one that has a CMakeLists.txt, but for the named ones.
function(add_subdirectories_except)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
  list(TRANSFORM lists REPLACE /CMakeLists.txt "" OUTPUT_VARIABLE folders)
  foreach(folder IN LISTS folders)
    if(NOT folder IN_LIST ARGN)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
