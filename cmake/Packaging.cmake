# Installing (cmake --install) and the Debian package (cpack -G DEB): both
# programs, the desktop entry and the icon, in the usual places.
include(GNUInstallDirs)

install(TARGETS quivale-viewer quivale-plot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/quivale-viewer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES packaging/quivale-viewer.svg DESTINATION ${_icons}/scalable/apps)
foreach(_size 48 256)
  install(FILES packaging/quivale-viewer-${_size}.png DESTINATION ${_icons}/${_size}x${_size}/apps
          RENAME quivale-viewer.png)
endforeach()

set(CPACK_PACKAGE_NAME quivale-viewer)
set(CPACK_PACKAGE_VENDOR "QUIVALE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Indoor-positioning results plotted over a building floor plan")
set(CPACK_PACKAGE_DESCRIPTION "The QUIVALE Results Viewer shows the positions of a results file, \
their errors and the samples over a floor plan. quivale-plot draws the same plot into a PNG and \
reports the position errors, from the command line and without a display.")
set(CPACK_PACKAGE_CONTACT "QUIVALE developers <quivale@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries it links come from dpkg-shlibdeps (dpkg-dev); the viewer also
# needs a Qt platform plugin, which nothing links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_GENERATOR DEB)
include(CPack)

# The package built, unpacked and its quivale-plot run.
if(QUIVALE_TESTS AND NOT QUIVALE_FUZZ)
  add_test(NAME package_deb
           COMMAND ${PROJECT_SOURCE_DIR}/packaging/test_package.sh ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(package_deb PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
  # The PNG icons are the SVG icon drawn at their sizes.
  add_test(NAME packaging_icons COMMAND ${PROJECT_SOURCE_DIR}/packaging/test_icons.sh)
endif()
