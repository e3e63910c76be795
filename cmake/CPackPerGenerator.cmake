# Read by cpack once per generator. Only the archive carries the marker that
# tells an unpacked, relocatable install tree from a packaged one.
if(CPACK_GENERATOR STREQUAL "TGZ")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_SKIRMORA_BUILD_DIR}" Skirmora relocatable /)
endif()
