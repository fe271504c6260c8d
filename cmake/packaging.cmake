# The Debian package, made by CPack from the same build and the same install rules as
# `cmake --install` (cpack -G DEB in the build folder): prefix /usr, so the program folder is
# /usr/lib/zoriva with links in /usr/bin. Its library dependencies are what dpkg-shlibdeps
# finds in the two programs, never a list kept by hand; only the fonts are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zoriva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zoriva developers")
set(CPACK_PACKAGE_CONTACT "The Zoriva developers <zoriva@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "OS/2 File Browser: lists any file as text lines or byte rows, with hex")
set(CPACK_PACKAGE_DESCRIPTION
    "A small file viewer in the look of a classic desktop. It lists any file as\n"
    "numbered text lines or as rows of 68 bytes, optionally with the zone and\n"
    "numeric hex digit of every byte, and shows the file's information line.\n"
    "zoriva-list writes the same listing on standard output.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zoriva.example.org/")
# The fonts the viewer looks for by name (Fontconfig is asked for these families). A
# dependency, not a recommendation: installed without recommendations on a bare system the
# only font is Bitstream Vera, which fontconfig brings, and every text shows as boxes.
# CPack puts what dpkg-shlibdeps finds after these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-dejavu-core")
include(CPack)
