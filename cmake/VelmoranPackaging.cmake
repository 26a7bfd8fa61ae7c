# The Debian package, built by scripts/package.sh with CPack. Dependencies on shared libraries
# are computed by dpkg-shlibdeps; only the plugins Qt loads at run time are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmoran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Velmoran developers <velmoran@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/velmoran/velmoran)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a platform plugin the window cannot open; TIFF and ICNS pictures need the extra readers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-image-formats-plugins)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "passwords from memory cues, text encryption and steganography")
# CPack makes the summary the synopsis and indents these lines; an empty line becomes " .".
set(CPACK_PACKAGE_DESCRIPTION "Velmoran keeps secrets without keeping a file of secrets. It makes a
password from memory cues (the weather of a day, the people met, a
temperature, a count, a calendar date and a common phrase), so the same cues
always give the same password and nothing needs to be stored.

It encrypts texts with Rijndael, Twofish or Serpent keyed from the cues, and
hides a message in the lowest bits of a picture's colours and finds it again.")
include(CPack)
