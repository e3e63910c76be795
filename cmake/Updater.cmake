# The program's own updater: the update engine (feed, download, signature,
# through OpenSSL) and the installer (unpacking through libarchive). A build
# made for a distribution is updated by the distribution and leaves both out,
# with the two libraries: its menu item then says who updates the program.
# The update key decides by default: with one the updater is built, without
# one it is not. A build may still ask for it without a key (the test suite
# gives its own key to each updater it makes).
set(SKIRMORA_UPDATE_PUBLIC_KEY "" CACHE STRING
    "Base64 of the Ed25519 public key that signs update archives (scripts/update-sign)")
if(SKIRMORA_UPDATE_PUBLIC_KEY STREQUAL "")
  set(default OFF)
else()
  set(default ON)
endif()
option(SKIRMORA_UPDATER "Build the updater (update engine and installer, OpenSSL, libarchive)"
       ${default})
if(NOT SKIRMORA_UPDATER AND NOT SKIRMORA_UPDATE_PUBLIC_KEY STREQUAL "")
  message(WARNING "SKIRMORA_UPDATE_PUBLIC_KEY is set but SKIRMORA_UPDATER is OFF: the key is unused")
endif()
if(SKIRMORA_UPDATER)
  # Unpacking of release archives by the installer, and its tests' archives.
  find_package(LibArchive 3.3 REQUIRED)
endif()
message(STATUS "Updater: ${SKIRMORA_UPDATER}")
