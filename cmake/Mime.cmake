# The document type (*.bef, *.ref) as a MIME type of the program, so that the
# file manager opens such a file with the game. The .desktop entry names the
# type in MimeType=; the desktop's caches are rebuilt by the package manager's
# triggers (update-mime-database, update-desktop-database).
include(GNUInstallDirs)
install(FILES dist/org.harrowend.Skirmora.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME org.harrowend.Skirmora.xml)
