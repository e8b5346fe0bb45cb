# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
# Our libraries are static; of the tools the pak tool and the CSB converter are installed, for
# game developers.
install(TARGETS game_client RUNTIME DESTINATION ${GAME_CLIENT_PROGRAM_INSTALL_DIR})
install(TARGETS pakwriter csbconverter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/samples/bundle/
    DESTINATION ${GAME_CLIENT_BUNDLE_INSTALL_DIR}
    PATTERN .made EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/docs/script_api/
    DESTINATION ${GAME_CLIENT_REFERENCE_INSTALL_DIR})

# Manual pages and the changelog are installed compressed, as Debian wants them: gzip -9n
# leaves out the time stamp and name, so the same input always gives the same bytes.
set(PACKAGE_DOCUMENTS_DIR ${CMAKE_BINARY_DIR}/package_documents)
set(PACKAGE_DOCUMENTS
    "${PROJECT_SOURCE_DIR}/docs/man/game_client.6\;game_client.6.gz"
    "${PROJECT_SOURCE_DIR}/docs/man/game_client_pak.1\;game_client_pak.1.gz"
    "${PROJECT_SOURCE_DIR}/docs/man/game_client_csb.1\;game_client_csb.1.gz"
    "${PROJECT_SOURCE_DIR}/cmake/debian/changelog\;changelog.Debian.gz")
set(PACKAGE_DOCUMENT_OUTPUTS)
foreach(document IN LISTS PACKAGE_DOCUMENTS)
    list(GET document 0 source)
    list(GET document 1 name)
    add_custom_command(
        OUTPUT ${PACKAGE_DOCUMENTS_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_DOCUMENTS_DIR}
        COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${PACKAGE_DOCUMENTS_DIR}/${name}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND PACKAGE_DOCUMENT_OUTPUTS ${PACKAGE_DOCUMENTS_DIR}/${name})
endforeach()
add_custom_target(package_documents ALL DEPENDS ${PACKAGE_DOCUMENT_OUTPUTS})
install(FILES ${PACKAGE_DOCUMENTS_DIR}/game_client.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGE_DOCUMENTS_DIR}/game_client_pak.1.gz
    ${PACKAGE_DOCUMENTS_DIR}/game_client_csb.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/pak_tool.md ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
    ${PACKAGE_DOCUMENTS_DIR}/changelog.Debian.gz
    DESTINATION ${GAME_CLIENT_DOC_INSTALL_DIR})

# The CPack module would add a target named "package", which the pak library's target already
# is, so the package's settings are written out here and `cpack --config` reads them. CPack
# builds the "preinstall" target before installing; without the dependency on "all" that builds
# nothing, so the benchmarks and tools are not built for a package: `make package` builds what
# is installed.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/GameClientPackage.cmake.in
    ${CMAKE_BINARY_DIR}/GameClientPackage.cmake @ONLY)
