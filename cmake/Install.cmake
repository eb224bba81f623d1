# Where an installed Steel Convoy puts its files (GNUInstallDirs), and its Debian package.
# The program finds its content at <prefix>/bin/../share/steelconvoy, so the two stay in step.
include(GNUInstallDirs)

set(SC_SCREENSHOT_URL "https://steelconvoy.example/screenshots"
    CACHE STRING "Web folder holding the screenshots the AppStream metadata names")
set(SC_METAINFO "${PROJECT_BINARY_DIR}/data/org.steelconvoy.SteelConvoy.metainfo.xml")
configure_file(data/org.steelconvoy.SteelConvoy.metainfo.xml.in "${SC_METAINFO}" @ONLY)

install(TARGETS steelconvoy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/steelconvoy)
install(FILES data/steelconvoy.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${SC_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/steelconvoy.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 22 24 32 48 64 128 256 512)
    install(FILES data/icons/hicolor/${size}x${size}/apps/steelconvoy.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# cpack -G DEB in the build folder: steelconvoy_<version>_<arch>.deb, its Depends worked out by
# dpkg-shlibdeps (dpkg-dev) from the libraries the program links.
set(CPACK_PACKAGE_NAME steelconvoy)
set(CPACK_PACKAGE_VENDOR "Steel Convoy Team")
set(CPACK_PACKAGE_CONTACT "Steel Convoy Team <team@steelconvoy.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view action driving game with an armed truck")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Drive an armed truck from left to right through ten side-view levels,\n"
       "shoot crates, barrels, doors, tankers and enemies apart, and reach the\n"
       "flag before the clock runs out. Coins buy better trucks in the garage.\n"
       "Plays with the mouse, the keyboard alone or a gamepad alone.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the menus' font, and OpenGL, which SDL and libepoxy load
# at run time rather than link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
# The game runs without them: notifications are then only logged, and software GL needs the driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify-bin, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "systemd")
include(CPack)
