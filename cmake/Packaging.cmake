# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
# Only the program, its sample bundle and the script API reference are installed: our
# libraries are static and the tools stay in the build folder.
install(TARGETS game_client RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/samples/bundle/
    DESTINATION ${GAME_CLIENT_BUNDLE_INSTALL_DIR}
    PATTERN .made EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/docs/script_api/
    DESTINATION ${GAME_CLIENT_REFERENCE_INSTALL_DIR})

# The CPack module would add a target named "package", which the pak library's target already
# is, so the package's settings are written out here and `cpack --config` reads them. CPack
# builds the "preinstall" target before installing; without the dependency on "all" that builds
# nothing, so the benchmarks and tools are not built for a package: `make package` builds what
# is installed.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/GameClientPackage.cmake.in
    ${CMAKE_BINARY_DIR}/GameClientPackage.cmake @ONLY)
