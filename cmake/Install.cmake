# Installed layout (FHS): the program in bin, its pictures and sound in
# share/skirmora (found from the executable's location), its sound module and
# update module in lib/skirmora/modules (loaded at their first use; a folder of
# its own, which the system's library cache does not cover), the desktop entry,
# metainfo, icons and manual page where the desktop and man look for them.
# No run path: the program links only libraries from the system's folders.
include(GNUInstallDirs)
set(SKIRMORA_ID "org.harrowend.Skirmora")
set(SKIRMORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/skirmora)
set(SKIRMORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/skirmora)
set(CMAKE_SKIP_INSTALL_RPATH ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(SKIRMORA_MAINTAINER "${SKIRMORA_CONTACT_NAME} <${SKIRMORA_CONTACT_MAIL}>")
set(SKIRMORA_RELEASE_DATE "2026-12-12" CACHE STRING "Date of the current release (YYYY-MM-DD)")
execute_process(COMMAND date -u -R -d "${SKIRMORA_RELEASE_DATE}"
                OUTPUT_VARIABLE SKIRMORA_CHANGELOG_STAMP OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(SKIRMORA_HOMEPAGE "${SKIRMORA_WEB_SITE}/Contents/ProductsEnglish.html")

# What the software stores link to, on the maker's web site unless told
# otherwise. A release build must name real hosts: scripts/package-check
# refuses a reserved name (.example, .test, .invalid, .localhost, ...).
set(SKIRMORA_BUGTRACKER_URL "${SKIRMORA_WEB_SITE}/Contents/SkirmoraBugs.html" CACHE STRING
    "Where players report problems (the stores' bug-tracker link)")
set(SKIRMORA_VCS_URL "${SKIRMORA_WEB_SITE}/Contents/SkirmoraSource.html" CACHE STRING
    "Where the source can be browsed (the stores' source link)")
set(SKIRMORA_HELP_URL "${SKIRMORA_WEB_SITE}/Contents/SkirmoraHelp.html" CACHE STRING
    "The players' help page (the stores' help link)")

# The stores' screenshot: made from the running game by scripts/play-shots
# (--store), kept in dist/ and installed beside the game's data, ready to be
# put on the web site at SKIRMORA_SCREENSHOT_URL, whose file name it has.
set(SKIRMORA_SCREENSHOT_FILE ${PROJECT_SOURCE_DIR}/dist/screenshots/skirmora-1600x900.png)
get_filename_component(name ${SKIRMORA_SCREENSHOT_FILE} NAME)
set(SKIRMORA_SCREENSHOT_URL "${SKIRMORA_WEB_SITE}/Contents/${name}" CACHE STRING
    "Address of the stores' screenshot (dist/screenshots/)")
# Its size, from the PNG header: the width and height that follow "IHDR".
file(READ ${SKIRMORA_SCREENSHOT_FILE} header OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${header}" 0 8 width)
string(SUBSTRING "${header}" 8 8 height)
math(EXPR SKIRMORA_SCREENSHOT_WIDTH "0x${width}")
math(EXPR SKIRMORA_SCREENSHOT_HEIGHT "0x${height}")

# Every release with its description: written from CHANGELOG.md by
# scripts/release (into dist/, or into its build folder for another
# changelog).
set(SKIRMORA_RELEASES_FILE ${PROJECT_SOURCE_DIR}/dist/${SKIRMORA_ID}.releases.xml CACHE FILEPATH
    "The releases the metadata lists (scripts/changelog-releases)")
set(releases ${SKIRMORA_RELEASES_FILE})
file(READ ${releases} SKIRMORA_RELEASES)
string(STRIP "${SKIRMORA_RELEASES}" SKIRMORA_RELEASES)
string(REPLACE "\n" "\n  " SKIRMORA_RELEASES "  ${SKIRMORA_RELEASES}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${releases} ${SKIRMORA_SCREENSHOT_FILE})

install(TARGETS skirmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS skirmora_sound_module skirmora_print_module
  LIBRARY DESTINATION ${SKIRMORA_MODULE_DIR})
if(SKIRMORA_UPDATER)
  install(TARGETS skirmora_update_module LIBRARY DESTINATION ${SKIRMORA_MODULE_DIR})
endif()
foreach(f IN LISTS SKIRMORA_RESOURCE_FILES)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/${f}" DESTINATION ${SKIRMORA_DATA_DIR})
endforeach()

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(generated ${CMAKE_BINARY_DIR}/dist)
configure_file(${dist}/${SKIRMORA_ID}.metainfo.xml.in ${generated}/${SKIRMORA_ID}.metainfo.xml
               @ONLY)
install(FILES ${dist}/${SKIRMORA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${SKIRMORA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SKIRMORA_SCREENSHOT_FILE} DESTINATION ${SKIRMORA_DATA_DIR}/screenshots)
install(FILES resources/icons/skirmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SKIRMORA_ID}.svg)
foreach(size 48 128 256)
  install(FILES resources/icons/hicolor/${size}x${size}/apps/skirmora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SKIRMORA_ID}.png)
endforeach()

# The manual page and the changelog are compressed, as distributions ship
# them; -n keeps the archive free of a time stamp.
configure_file(${dist}/changelog.in ${generated}/changelog @ONLY)
# The Debian copyright file carries the texts that Debian does not hold in
# /usr/share/common-licenses.
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt licence)
string(STRIP "${licence}" licence)
foreach(pass 1 2) # a blank line is " ." in that format; two passes catch runs
  string(REPLACE "\n\n" "\n.\n" licence "${licence}")
endforeach()
string(REPLACE "\n" "\n " licence " ${licence}")
file(READ ${dist}/copyright copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${dist}/copyright ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt)
file(WRITE ${generated}/copyright "${copyright}${licence}\n")
set(compressed)
foreach(pair "skirmora.6|${dist}/skirmora.6" "changelog|${generated}/changelog")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  add_custom_command(OUTPUT ${generated}/${name}.gz
                     COMMAND gzip -9nc ${source} > ${generated}/${name}.gz
                     DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${generated}/${name}.gz)
endforeach()
add_custom_target(skirmora_dist ALL DEPENDS ${compressed})
install(FILES ${generated}/skirmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/changelog.gz ${generated}/copyright DESTINATION ${SKIRMORA_DOC_DIR})

# An unpacked archive of the install tree carries this marker at
# share/skirmora/relocatable; a prefix install and the Debian package do not.
install(FILES ${dist}/relocatable DESTINATION ${SKIRMORA_DATA_DIR}
        COMPONENT relocatable EXCLUDE_FROM_ALL)

# Packages: a .deb for Debian and its derivatives, a .tar.gz of the install tree.
set(CPACK_PACKAGE_NAME skirmora)
set(CPACK_PACKAGE_VENDOR "${SKIRMORA_CONTACT_NAME}")
set(CPACK_PACKAGE_CONTACT "${SKIRMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rocket against bomber, a small arcade game")
set(CPACK_PACKAGE_DESCRIPTION
    "A bomber crosses the landscape on a wave, carrying a bomb. Fire the rocket\n\
from its pad with one key and drop the bomb with another; every hit flashes\n\
an explosion with a bang. The interface speaks English, French and German.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${SKIRMORA_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "skirmora-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_SKIRMORA_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Skirmora;ALL;/")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackPerGenerator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no linked library names them: the media backend
# plays the explosion through the GStreamer base and good plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
include(CPack)
include(cmake/Mime.cmake)
