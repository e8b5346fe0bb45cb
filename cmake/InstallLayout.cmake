# Where an installation puts the program and what it reads: the program in bin/, the sample
# bundle and the script API reference under share/. The program finds its bundle relative to
# its own folder, so the layout must be known before the program is configured.
include(GNUInstallDirs)
set(GAME_CLIENT_BUNDLE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/game_client/bundle)
set(GAME_CLIENT_REFERENCE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/game_client/script_api)
