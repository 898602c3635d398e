# Installed layout (any prefix) and the Debian package.
#   <prefix>/bin/halvedon                       (src/CMakeLists.txt)
#   <prefix>/share/halvedon/halvedon_help.html
#   <prefix>/share/applications/halvedon.desktop
#   <prefix>/share/icons/hicolor/<size>/apps/halvedon.{png,svg}
#   <prefix>/share/mime/packages/halvedon.xml
#   <prefix>/share/metainfo/org.example.halvedon.metainfo.xml
#   <prefix>/share/doc/halvedon/{copyright,changelog.gz}
#   <prefix>/share/man/man1/halvedon.1.gz

set(HALVEDON_DATA ${PROJECT_SOURCE_DIR}/data)
set(HALVEDON_HELP_PAGE ${HALVEDON_DATA}/help/halvedon_help.html)

# The program run from the build tree finds its help page beside itself; the
# page names the project's version.
set(HALVEDON_BUILD_HELP_PAGE ${PROJECT_BINARY_DIR}/src/halvedon_help.html)
configure_file(${HALVEDON_HELP_PAGE} ${HALVEDON_BUILD_HELP_PAGE} @ONLY)

install(FILES ${HALVEDON_BUILD_HELP_PAGE} DESTINATION share/halvedon)
install(FILES ${HALVEDON_DATA}/halvedon.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${HALVEDON_DATA}/icons/hicolor/${size}x${size}/apps/halvedon.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HALVEDON_DATA}/icons/hicolor/scalable/apps/halvedon.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${HALVEDON_DATA}/mime/halvedon.xml DESTINATION share/mime/packages)

set(HALVEDON_METAINFO ${PROJECT_BINARY_DIR}/org.example.halvedon.metainfo.xml)
configure_file(${HALVEDON_DATA}/metainfo/org.example.halvedon.metainfo.xml.in
               ${HALVEDON_METAINFO} @ONLY)
install(FILES ${HALVEDON_METAINFO} DESTINATION share/metainfo)

# A native package's changelog, compressed without a time stamp as Debian wants.
execute_process(COMMAND date -u -R -d "${HALVEDON_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE HALVEDON_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(HALVEDON_CHANGELOG ${PROJECT_BINARY_DIR}/changelog)
configure_file(${HALVEDON_DATA}/debian/changelog.in ${HALVEDON_CHANGELOG} @ONLY)
add_custom_command(OUTPUT ${HALVEDON_CHANGELOG}.gz
  COMMAND gzip -9nf -k ${HALVEDON_CHANGELOG}
  DEPENDS ${HALVEDON_CHANGELOG}
  COMMENT "Compressing the changelog")
add_custom_target(halvedon_changelog ALL DEPENDS ${HALVEDON_CHANGELOG}.gz)
install(FILES ${HALVEDON_DATA}/debian/copyright ${HALVEDON_CHANGELOG}.gz
        DESTINATION share/doc/halvedon)

# The manual page, made from the program's --help at build time and
# compressed without a time stamp. A sanitizer build may report leaks at exit.
set(HALVEDON_MAN_PAGE ${PROJECT_BINARY_DIR}/halvedon.1)
add_custom_command(OUTPUT ${HALVEDON_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:halvedon> -DVERSION=${PROJECT_VERSION}
          -DDATE=${HALVEDON_RELEASE_DATE} -DOUT=${HALVEDON_MAN_PAGE}
          -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
  COMMAND gzip -9nf -k ${HALVEDON_MAN_PAGE}
  DEPENDS halvedon ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
  COMMENT "Writing the manual page from --help")
add_custom_target(halvedon_man_page ALL DEPENDS ${HALVEDON_MAN_PAGE}.gz)
install(FILES ${HALVEDON_MAN_PAGE}.gz DESTINATION share/man/man1)

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvedon)
set(CPACK_PACKAGE_VENDOR "Halvedon")
set(CPACK_PACKAGE_CONTACT "Halvedon maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "notes and tasks keeper that finds records as you type")
set(CPACK_PACKAGE_DESCRIPTION "Halvedon keeps two collections of short texts, notes and tasks.
Every keystroke in the search field rates the records by their keywords and
lists the best first. Tasks carry a completion date, warning dates and weekly
or monthly repetition, and are coloured by how urgent they are.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian's own packages drop the compiler's notes from the program too.
set(CPACK_HALVEDON_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/strip_notes.cmake)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Qt's own texts (the buttons of message boxes, the file dialogs) in the user's language.
# Spelling dictionaries for English, German and Russian. Qt's Wayland platform,
# so a Wayland session runs the window natively rather than through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, hunspell-en-us, hunspell-de-de, hunspell-ru, qt6-wayland")
find_program(HALVEDON_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HALVEDON_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6gui6, libqt6core6, libhunspell-1.7-0")
endif()
include(CPack)
