# Read by cpack once per generator. Only the archive carries the marker that
# tells an unpacked, relocatable install tree from a packaged one; only the
# Debian package puts the program where Debian puts games (/usr/games).
if(CPACK_GENERATOR STREQUAL "TGZ")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_SKIRMORA_BUILD_DIR}" Skirmora relocatable /)
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/CPackDebianGames.cmake")
endif()
