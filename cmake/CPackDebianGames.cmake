# Run by cpack on the Debian package's staged tree, before it is packed:
# usr/bin/skirmora moves to usr/games, where Debian's policy wants games.
# The program still finds its data at ../share/skirmora from there.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/skirmora")
foreach(program IN LISTS programs)
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(prefix "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${prefix}/games")
  file(RENAME "${program}" "${prefix}/games/skirmora")
  file(REMOVE_RECURSE "${bin}")
endforeach()
