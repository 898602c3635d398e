# Installed layout (any prefix) and the Debian package.
#   <prefix>/bin/halvedon                       (src/CMakeLists.txt)
#   <prefix>/share/halvedon/halvedon_help.html
#   <prefix>/share/applications/halvedon.desktop
#   <prefix>/share/icons/hicolor/<size>/apps/halvedon.{png,svg}

set(HALVEDON_DATA ${PROJECT_SOURCE_DIR}/data)
set(HALVEDON_HELP_PAGE ${HALVEDON_DATA}/help/halvedon_help.html)

# The program run from the build tree finds its help page beside itself.
set(HALVEDON_BUILD_HELP_PAGE ${PROJECT_BINARY_DIR}/src/halvedon_help.html)
add_custom_command(OUTPUT ${HALVEDON_BUILD_HELP_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HALVEDON_HELP_PAGE} ${HALVEDON_BUILD_HELP_PAGE}
  DEPENDS ${HALVEDON_HELP_PAGE}
  COMMENT "Copying the help page beside the program")
add_custom_target(halvedon_help_page ALL DEPENDS ${HALVEDON_BUILD_HELP_PAGE})
add_dependencies(halvedon halvedon_help_page)

install(FILES ${HALVEDON_HELP_PAGE} DESTINATION share/halvedon)
install(FILES ${HALVEDON_DATA}/halvedon.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${HALVEDON_DATA}/icons/hicolor/${size}x${size}/apps/halvedon.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HALVEDON_DATA}/icons/hicolor/scalable/apps/halvedon.svg
        DESTINATION share/icons/hicolor/scalable/apps)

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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
find_program(HALVEDON_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HALVEDON_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6gui6, libqt6core6")
endif()
include(CPack)
