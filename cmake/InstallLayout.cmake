# Where an installation puts the program and what it reads: the program in games/, as Debian
# wants a game's program, the pak tool (a developer's tool) in bin/, the sample bundle under
# share/, the manual pages, and the documentation (the script API reference, the guide to
# paks, the package's copyright and changelog) in a folder named after the Debian package. The
# program finds its bundle relative to its own folder, so the layout must be known before the
# program is configured.
include(GNUInstallDirs)
set(GAME_CLIENT_PROGRAM_INSTALL_DIR games)
set(GAME_CLIENT_BUNDLE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/game_client/bundle)
set(GAME_CLIENT_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/game-client)
set(GAME_CLIENT_REFERENCE_INSTALL_DIR ${GAME_CLIENT_DOC_INSTALL_DIR}/script_api)
