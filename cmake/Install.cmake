# Installed layout: the executable and its Resources folder live together
# under lib/skirmora (so the sibling-folder lookup holds), with a launcher
# link in bin and the desktop integration files in share.
include(GNUInstallDirs)
set(SKIRMORA_ID "org.harrowend.Skirmora")
install(TARGETS skirmora RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/skirmora/bin)
foreach(f IN LISTS SKIRMORA_RESOURCE_FILES)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/${f}"
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/skirmora/Resources)
endforeach()
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  execute_process(COMMAND \${CMAKE_COMMAND} -E create_symlink
    ../${CMAKE_INSTALL_LIBDIR}/skirmora/bin/skirmora
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/skirmora\")")
install(FILES dist/${SKIRMORA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${SKIRMORA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icons/skirmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SKIRMORA_ID}.svg)
foreach(size 48 128 256)
  install(FILES resources/icons/hicolor/${size}x${size}/apps/skirmora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SKIRMORA_ID}.png)
endforeach()
include(cmake/Mime.cmake)
