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
