# One static library per folder; sources are picked up by pattern so that a
# new file needs no edit here.
#
# Code includes a header by its path from the source root ("platform/MsgBox.h"),
# but a library exports only its own folder: the include root it hands on holds
# a link to that one folder and nothing else. A header of a library that is not
# linked is then not found, so a dependency against the layering is a build
# error rather than a habit.
function(skirmora_export_folder name scope)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${rel})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  target_include_directories(${name} ${scope} ${root})
endfunction()

# skirmora_library(name [PUBLIC libs...] [PRIVATE libs...] [EXCLUDE regex...])
# PUBLIC: libraries whose headers this library's own headers include.
function(skirmora_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${sources})
  skirmora_export_folder(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# A folder of headers only.
function(skirmora_header_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} INTERFACE)
  skirmora_export_folder(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
endfunction()

# skirmora_config_header(target Name.h.in [LITERALS VAR...]): configures the
# template into a header the target and its users include as
# "<folder>/Name.h". Each SKIRMORA_<VAR> listed is also offered as
# @SKIRMORA_<VAR>_LITERAL@, escaped for a C++ string literal.
function(skirmora_config_header target template)
  cmake_parse_arguments(ARG "" "" "LITERALS" ${ARGN})
  foreach(var IN LISTS ARG_LITERALS)
    string(REPLACE "\\" "\\\\" escaped "${SKIRMORA_${var}}")
    string(REPLACE "\"" "\\\"" SKIRMORA_${var}_LITERAL "${escaped}")
  endforeach()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "\\.in$" "" header "${template}")
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/generated/${rel}/${header} @ONLY)
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()

# skirmora_module(target file-name SOURCES ... LIBS ...): a module the
# program loads when it first needs what it holds, into the modules folder
# beside the executable. Only its entry point is exported, and the static
# libraries it holds keep their symbols inside: it never binds to the
# program's functions of the same names. It sees the platform's interfaces
# and links the libraries it keeps out of the program.
function(skirmora_module target file_name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_include_directories(${target}
    PRIVATE $<TARGET_PROPERTY:skirmora_platform,INTERFACE_INCLUDE_DIRECTORIES>)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${file_name} PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${SKIRMORA_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # The C library stays named even in a module that calls the toolkit alone:
  # distributions require every shared object to say which it runs on.
  target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now -Wl,--no-undefined
    -Wl,--exclude-libs,ALL "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
endfunction()
