# The file-format pages (docs/formats/), copied into the build folder beside the script API
# reference and installed beside it.
set(FORMAT_PAGES_DIR ${CMAKE_BINARY_DIR}/docs/formats)
file(GLOB FORMAT_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/formats/*.md)
add_custom_command(
    OUTPUT ${FORMAT_PAGES_DIR}/index.md
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${FORMAT_PAGES_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/docs/formats
            ${FORMAT_PAGES_DIR}
    DEPENDS ${FORMAT_PAGES}
    COMMENT "Copying the file-format pages"
    VERBATIM)
add_custom_target(format_pages ALL DEPENDS ${FORMAT_PAGES_DIR}/index.md)

install(DIRECTORY ${FORMAT_PAGES_DIR}/ DESTINATION ${GAME_CLIENT_DOC_INSTALL_DIR}/formats)
