# `make deb`: a Debian package of the installed game, built by CPack. The
# libraries it needs are read from the programs by dpkg-shlibdeps; only what the
# game uses without linking (its font, the commands it starts) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellory-hair-salon)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Pellory Games")
set(CPACK_PACKAGE_CONTACT "Pellory Games <games@pellory.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's hair salon game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A child picks one of nine customers and cuts, colours, grows, curls, braids,
 washes and dries their hair, beard and moustache, dresses them with hats,
 glasses and outfits, and keeps photos of the styles in a gallery. The game
 keeps every customer's last style and continues it later.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pellory.example/hair-salon")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
