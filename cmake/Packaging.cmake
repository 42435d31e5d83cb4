# The files a desktop expects beside the program, and the Debian package (cpack -G DEB).
# Included after GNUInstallDirs by the top-level CMakeLists.

set(SOOTH_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(SOOTH_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# The launcher, the metainfo, the autostart entry, the completions and the manual page: templates
# with the texts of every language file (packaging/languages), the screens' language codes and the
# screens (app/NAME with a scene, its launcher.txt naming it) written in, so that a language or a
# screen added as data needs no edit of them.
add_executable(sooth_translated_files ${PROJECT_SOURCE_DIR}/tools/translated_files/translated_files.cpp)
# The folders too: a language file removed changes its folder, not any file left.
file(GLOB SOOTH_LANGUAGE_FILES CONFIGURE_DEPENDS ${SOOTH_PACKAGING}/languages/*.txt
     ${PROJECT_SOURCE_DIR}/app/*/data/languages/*.toml ${PROJECT_SOURCE_DIR}/app/*/scene.json
     ${PROJECT_SOURCE_DIR}/app/*/launcher.txt)
file(GLOB SOOTH_LANGUAGE_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*/data/languages)
list(APPEND SOOTH_LANGUAGE_FILES ${SOOTH_PACKAGING}/languages ${PROJECT_SOURCE_DIR}/app ${SOOTH_LANGUAGE_FOLDERS})
set(SOOTH_TRANSLATED)
foreach(pair "sooth.desktop.in|sooth.desktop" "sooth.metainfo.xml.in|sooth.metainfo.xml"
             "notify/sooth-notify.desktop.in|notify/sooth-notify.desktop.in"
             "completions/sooth.bash.in|completions/sooth.bash" "completions/_sooth.in|completions/_sooth"
             "completions/sooth.fish.in|completions/sooth.fish" "sooth.1.in|sooth.1")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${SOOTH_PACKAGING_OUT}/${output}
    COMMAND sooth_translated_files ${SOOTH_PACKAGING}/languages ${PROJECT_SOURCE_DIR}/app ${SOOTH_PACKAGING}/${source}
            ${SOOTH_PACKAGING_OUT}/${output}
    DEPENDS sooth_translated_files ${SOOTH_PACKAGING}/${source} ${SOOTH_LANGUAGE_FILES}
    COMMENT "Writing the languages and screens into ${output}" VERBATIM)
  list(APPEND SOOTH_TRANSLATED ${SOOTH_PACKAGING_OUT}/${output})
endforeach()
add_custom_target(sooth_translated ALL DEPENDS ${SOOTH_TRANSLATED})

# Manual pages and changelogs ship compressed; -n keeps the name and time out of the header so
# the same sources give the same bytes.
set(SOOTH_COMPRESSED)
foreach(pair "${SOOTH_PACKAGING_OUT}/sooth.1|sooth.1.gz" "${SOOTH_PACKAGING}/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${SOOTH_PACKAGING_OUT}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SOOTH_PACKAGING_OUT}
    COMMAND gzip -9nc ${source} > ${SOOTH_PACKAGING_OUT}/${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}" VERBATIM)
  list(APPEND SOOTH_COMPRESSED ${SOOTH_PACKAGING_OUT}/${output})
endforeach()
add_custom_target(sooth_compressed_docs ALL DEPENDS ${SOOTH_COMPRESSED})

install(FILES ${SOOTH_PACKAGING_OUT}/sooth.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${SOOTH_PACKAGING}/copyright ${SOOTH_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${SOOTH_PACKAGING_OUT}/sooth.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SOOTH_PACKAGING_OUT}/completions/sooth.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME sooth)
install(FILES ${SOOTH_PACKAGING_OUT}/completions/_sooth DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${SOOTH_PACKAGING_OUT}/completions/sooth.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

# The Debian package: everything above under /usr, dependencies from the linked libraries plus
# what the program only finds at run time, which no linked library pulls in: the fonts Pango
# looks up by name, and libdecor's plugin that draws the title bar on Wayland compositors that
# leave it to the window.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sooth)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sooth developers")
set(CPACK_PACKAGE_CONTACT "The Sooth developers <sooth@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/sooth/sooth)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, libdecor-0-plugin-1-cairo, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package's synopsis (its first line) and description, kept as text beside the other documents.
file(READ ${SOOTH_PACKAGING}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
include(CPack)
