# `make package`: a Debian package of the installed layout under /usr. Its library dependencies
# are named by dpkg-shlibdeps from what the binary links; the fonts the interface looks for by
# path and the libcurl that web requests open on use are named here, since no link shows them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture puzzles to a quiet soundtrack")
# CPack puts the summary first and starts each line with the space the control file needs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An artwork is cut into 24 tiles and shuffled; swap tiles, or drag whole rows
and columns, until the picture is whole. Coins open new worlds of artworks,
clears stamp a card that leads to a memory-card bonus game, and collected
music tracks play while you solve. Six small mini-games come along.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A reserved domain: the package has no mailbox of its own.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillory developers <developers@quillory.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, fonts-noto-cjk, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
